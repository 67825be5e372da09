// sorubex-gui.exe [DIR] or sorubex-gui.exe -C DIR: the window, its outputs in DIR (created when
// missing) or in the folder of the executable.
// windows.h first: the others stand on its types.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>
// clang-format on

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/form/program_folder.h"
#include "app/gui_win32/main_window.h"
#include "app/gui_win32/message_loop.h"
#include "app/gui_win32/prompts.h"
#include "app/gui_win32/registry_tools.h"
#include "app/gui_win32/win32_text.h"
#include "text/text_services.h"
#include "text/utf.h"

namespace {

constexpr int kExitUsage = 2;

// The command line after the program's name, as UTF-16.
std::vector<std::u16string> Arguments() {
  int count = 0;
  std::unique_ptr<LPWSTR, decltype(&LocalFree)> argv(CommandLineToArgvW(GetCommandLineW(), &count),
                                                     &LocalFree);
  std::vector<std::u16string> arguments;
  for (int i = 1; argv && i < count; ++i) arguments.push_back(sorubex::FromWide(argv.get()[i]));
  return arguments;
}

std::filesystem::path ExecutableFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    name.resize(name.size() * 2);  // a long path
  }
  return std::filesystem::path(name).parent_path();
}

// The shell's file dialog and ShellExecuteW want COM in the window's thread.
class ComApartment {
 public:
  ComApartment()
      : initialized_(
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
  }
  ~ComApartment() {
    if (initialized_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialized_;
};

std::filesystem::path Home() {
  const wchar_t* home = _wgetenv(L"USERPROFILE");
  return home != nullptr ? std::filesystem::path(home) : std::filesystem::path();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show_command) {
  INITCOMMONCONTROLSEX controls{sizeof controls,
                                ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  const ComApartment com;
  sorubex::ModalPrompts prompts;

  // A broken installation is told once, before a window that could not run anything opens.
  if (const auto error = sorubex::TextServicesError()) {
    prompts.ShowMessage(nullptr, *error);
    return 1;
  }

  const sorubex::ProgramFolder folder = sorubex::EnterProgramFolder(
      sorubex::ParseWindowArguments(Arguments(), Home()), ExecutableFolder());
  if (!folder.error.empty()) {
    prompts.ShowMessage(nullptr, folder.error);
    return kExitUsage;
  }

  const std::unique_ptr<sorubex::SystemTools> tools = sorubex::MakeWindowsTools();
  try {
    sorubex::MainWindow window(folder.folder, prompts, tools.get());
    window.Show(show_command);
    return sorubex::RunMessageLoop(window.hwnd());
  } catch (const std::system_error& e) {
    // The window could not be made (the system is out of window handles, say).
    prompts.ShowMessage(nullptr, u"ウィンドウを開けません（Windows のエラー " +
                                     sorubex::DecimalText(e.code().value()) + u"）。");
    return 1;
  }
}
