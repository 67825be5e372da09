#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/cli/console_win32.h"
#include "app/cli/terminal.h"

namespace sorubex {
namespace {

// Set on the thread Windows starts for the console event, read by the run's poll.
std::atomic<bool> g_interrupted{false};
std::atomic<bool> g_run_over{false};

// Windows ends the process a few seconds after a close event's handler returns, or when it
// has not returned in five: long enough for the run to reach its cancel end and close its files.
constexpr auto kCloseGrace = std::chrono::milliseconds(4500);

}  // namespace

BOOL WINAPI OnConsoleControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      g_interrupted = true;
      return TRUE;
    case CTRL_CLOSE_EVENT: {
      g_interrupted = true;
      const auto until = std::chrono::steady_clock::now() + kCloseGrace;
      while (!g_run_over && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      return TRUE;
    }
    default:
      return FALSE;  // logoff and shutdown: the system's default
  }
}

void MarkRunOver() { g_run_over = true; }

void InstallInterruptHandler() {
  g_interrupted = false;
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

bool TakeInterrupt() { return g_interrupted.exchange(false); }

ProgressTerminal ErrorStreamTerminal() {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (err == INVALID_HANDLE_VALUE || err == nullptr || !GetConsoleMode(err, &mode)) return {};
  // Older consoles (before Windows 10) refuse the mode; the bar is then drawn without escapes.
  const bool escapes =
      (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
      SetConsoleMode(err, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING | ENABLE_PROCESSED_OUTPUT);
  return {true, escapes != 0};
}

}  // namespace sorubex
