#include "app/cli/terminal_frame.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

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

TEST(TerminalFrame, LogLinesAndMessagesGoToTheOutputWithTheClocksTime) {
  std::ostringstream out, err;
  const FixedClock clock(TimeOfDay{14, 3, 9});
  TerminalFrame frame(out, err, false, clock);
  frame.LogStart(u" MY_DICs.csvからMY_DICs.htmを作成します．");
  frame.ShowMessage(u"a\rb");
  frame.ReportFailure(u"MY_DICs.csv: 3 行目");
  EXPECT_EQ(out.str(), "開始：14:03:09 MY_DICs.csvからMY_DICs.htmを作成します．\na\nb\n");
  EXPECT_EQ(err.str(), "sorubex: MY_DICs.csv: 3 行目\n");
}

}  // namespace
}  // namespace sorubex
