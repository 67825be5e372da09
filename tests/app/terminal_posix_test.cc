// Ctrl-C through SIGINT; terminal_win32_test.cc has the Windows console's events.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "app/cli/terminal.h"
#include "app/cli/terminal_frame.h"

namespace sorubex {
namespace {

// Enough pumps that the frame has looked for Ctrl-C at least once.
void PumpAWhile(RunFrame& frame) {
  for (int i = 0; i < 1 << 16; ++i) frame.PumpEvents();
}

TEST(TerminalFrame, EachCtrlCIsOneClickOnCancel) {
  std::ostringstream out, err;
  TerminalFrame frame(out, err, false);
  InstallInterruptHandler();
  frame.BeginRun(10);
  std::raise(SIGINT);
  PumpAWhile(frame);
  EXPECT_TRUE(frame.IsCancelRequested());
  // A later step of the run starts afresh: the same press does not stop it as well.
  frame.BeginRun(10);
  PumpAWhile(frame);
  EXPECT_FALSE(frame.IsCancelRequested());
  std::raise(SIGINT);  // a second press is a second click
  PumpAWhile(frame);
  EXPECT_TRUE(frame.IsCancelRequested());
  std::signal(SIGINT, SIG_DFL);
}

}  // namespace
}  // namespace sorubex
