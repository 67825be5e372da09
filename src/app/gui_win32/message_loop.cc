#include "app/gui_win32/message_loop.h"

namespace sorubex {
namespace {

// A pump that ends even when handlers keep posting: what arrives meanwhile waits for the next.
constexpr int kMostMessagesAPump = 1000;

void Handle(HWND window, MSG& message) {
  if (IsWindow(window) && IsDialogMessageW(window, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace

void ProcessPendingMessages(HWND window) {
  MSG message;
  for (int i = 0; i < kMostMessagesAPump && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Handle(window, message);
  }
}

int RunMessageLoop(HWND window) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) Handle(window, message);
  return static_cast<int>(message.wParam);
}

}  // namespace sorubex
