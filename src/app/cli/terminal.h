// What the command line needs of the terminal it runs in, one file per platform
// (terminal_posix.cc, terminal_win32.cc; chosen in CMake).
#pragma once

namespace sorubex {

// Ctrl-C (on Windows also Ctrl-Break and closing the console) from now on counts as a click on
// 中断; TakeInterrupt() tells whether one came since it was last asked, and forgets it.
void InstallInterruptHandler();
bool TakeInterrupt();

// How the progress bar may be drawn on the error stream.
struct ProgressTerminal {
  bool shown = false;    // the error stream is a terminal (a console on Windows)
  bool escapes = false;  // it understands "\x1b[K"; otherwise the bar is erased with spaces
};
ProgressTerminal ErrorStreamTerminal();

}  // namespace sorubex
