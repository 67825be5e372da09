// The thread's message loop for the main window: keyboard navigation of its controls through
// the dialog manager (Tab, Enter on the focused button), everything else dispatched.
#pragma once

#include <windows.h>

namespace sorubex {

// Handles the messages waiting for the thread, then returns: the pump of a run. A WM_QUIT is put
// back for the loop that waits for it.
void ProcessPendingMessages(HWND window);

// Runs until WM_QUIT, which the main window posts when it goes; returns its exit code.
int RunMessageLoop(HWND window);

}  // namespace sorubex
