// sorubex_window_shots.exe DIR: shows the Windows window in the states the README pictures, for
// scripts/screenshot-windows.sh to take from the display. DIR is the program folder and holds a
// large MY_DICs.csv. For each picture the window writes DIR\ready-N with its place on the screen
// ("left top right bottom") and holds still until DIR\go-N appears: 1 right after start, 2 with
// mode 4 chosen and its MY_DICs.csv in the file box, 3 during a mode 4 run with the bar a third of
// the way, 4 the About box over the window.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/gui_win32/main_window.h"
#include "app/gui_win32/message_loop.h"
#include "window_test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr ULONGLONG kWaitMs = 120'000;

// Keeps the window drawn, nothing else running, until the picture has been taken.
bool HoldForPicture(HWND window, const fs::path& folder, int n) {
  sorubex::testing::PumpFor(window, 700);  // drawn, the bar caught up
  RECT place{};
  GetWindowRect(window, &place);
  {
    std::ofstream ready(folder / ("ready-" + std::to_string(n)), std::ios::binary);
    ready << place.left << ' ' << place.top << ' ' << place.right << ' ' << place.bottom << '\n';
  }
  const ULONGLONG until = GetTickCount64() + kWaitMs;
  while (!fs::exists(folder / ("go-" + std::to_string(n)))) {
    if (GetTickCount64() > until) return false;
    sorubex::testing::PumpFor(window, 20);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sorubex_window_shots DIR\n");
    return 2;
  }
  INITCOMMONCONTROLSEX controls{sizeof controls,
                                ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  const fs::path folder = fs::absolute(argv[1]);
  sorubex::testing::FakePrompts prompts;  // the cancel end's box is not in the pictures
  sorubex::MainWindow window(folder, prompts, nullptr);
  window.Show();
  const HWND hwnd = window.hwnd();
  if (!HoldForPicture(hwnd, folder, 1)) return 1;

  SendMessageW(window.control(sorubex::MainControl::kMyDicOption), BM_CLICK, 0, 0);
  if (!HoldForPicture(hwnd, folder, 2)) return 1;

  const HWND bar = window.control(sorubex::MainControl::kProgressBar);
  bool held = false;
  sorubex::testing::WhenReady during(
      [&] {
        const LRESULT max = SendMessageW(bar, PBM_GETRANGE, FALSE, 0);
        return IsWindowVisible(bar) && max > 0 && SendMessageW(bar, PBM_GETPOS, 0, 0) * 3 >= max;
      },
      [&] {
        held = HoldForPicture(hwnd, folder, 3);
        SendMessageW(window.control(sorubex::MainControl::kCancel), BM_CLICK, 0, 0);
      },
      static_cast<int>(kWaitMs));
  SendMessageW(window.control(sorubex::MainControl::kRun), BM_CLICK, 0, 0);
  if (!during.done()) std::fprintf(stderr, "sorubex_window_shots: the run ended too soon\n");

  bool about_held = false;
  sorubex::testing::WhenReady about([&] { return sorubex::testing::OwnedDialog(hwnd) != nullptr; },
                                    [&] {
                                      const HWND box = sorubex::testing::OwnedDialog(hwnd);
                                      about_held = HoldForPicture(box, folder, 4);
                                      PostMessageW(box, WM_COMMAND, IDOK, 0);
                                    },
                                    static_cast<int>(kWaitMs));
  SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(sorubex::kMenuAboutId, 0), 0);
  return during.done() && held && about_held ? 0 : 1;
}
