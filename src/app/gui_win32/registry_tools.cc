#include "app/gui_win32/registry_tools.h"

// windows.h first: shellapi.h stands on its types.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <string>
#include <type_traits>

namespace sorubex {
namespace {

class WindowsTools : public SystemTools {
 public:
  std::optional<RegistryValue> QueryMachineValue(std::string_view key,
                                                 std::string_view name) override {
    HKEY handle = nullptr;
    // Read access only: a mask that also asks to set values and create sub keys is refused to
    // ordinary users under HKEY_LOCAL_MACHINE, which would hide a tool that is there.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, std::string(key).c_str(), 0, KEY_READ, &handle) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    std::unique_ptr<std::remove_pointer_t<HKEY>, decltype(&RegCloseKey)> key_closer(handle,
                                                                                    &RegCloseKey);
    std::string buffer(kValueBufferSize, '\0');
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(buffer.size());
    if (RegQueryValueExA(handle, std::string(name).c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(buffer.data()), &size) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    buffer.resize(size);
    return RegistryValue{type, std::move(buffer)};
  }

  bool IsOrdinaryFile(const std::string& path) override {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    constexpr DWORD kNotOrdinary =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotOrdinary) == 0;
  }

  bool StartProgram(const std::string& path) override {
    if (path.empty()) return false;
    const HINSTANCE result =
        ShellExecuteA(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
  }
};

}  // namespace

std::unique_ptr<SystemTools> MakeWindowsTools() { return std::make_unique<WindowsTools>(); }

}  // namespace sorubex
