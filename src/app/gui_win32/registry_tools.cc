#include "app/gui_win32/registry_tools.h"

// windows.h first: shellapi.h stands on its types.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <memory>
#include <string>
#include <type_traits>

#include "app/gui_win32/win32_text.h"

namespace sorubex {
namespace {

struct KeyCloser {
  void operator()(HKEY key) const { RegCloseKey(key); }
};

class WindowsTools : public SystemTools {
 public:
  std::optional<RegistryValue> QueryMachineValue(std::u16string_view key,
                                                 std::u16string_view name) override {
    HKEY handle = nullptr;
    // Read access only: a mask that also asks to set values and create sub keys is refused to
    // ordinary users under HKEY_LOCAL_MACHINE, which would hide a tool that is there.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, Wide(key).c_str(), 0, KEY_READ, &handle) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    const std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser> closer(handle);
    std::string buffer(kValueBufferChars * sizeof(wchar_t), '\0');
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(buffer.size());
    if (RegQueryValueExW(handle, Wide(name).c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(buffer.data()), &size) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    buffer.resize(size);
    return RegistryValue{type, std::move(buffer)};
  }

  bool IsOrdinaryFile(const std::u16string& path) override {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    constexpr DWORD kNotOrdinary =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotOrdinary) == 0;
  }

  bool StartProgram(const std::u16string& path) override {
    if (path.empty()) return false;
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", Wide(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
  }
};

}  // namespace

std::unique_ptr<SystemTools> MakeWindowsTools() { return std::make_unique<WindowsTools>(); }

}  // namespace sorubex
