#include "app/cli/terminal_frame.h"

#include <gtest/gtest.h>

#include <sstream>

#include "testing/fixed_clock.h"

namespace sorubex {
namespace {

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

// A console that takes no escapes (Windows before 10): the bar is redrawn over itself with a CR
// and erased with spaces, and not one escape byte reaches it.
TEST(TerminalFrame, WithoutEscapesTheBarIsErasedWithSpaces) {
  std::ostringstream out, err;
  TerminalFrame frame(out, err, true);
  frame.set_escapes(false);
  frame.SetStatusText(u"PICODE:1234567  12レコード");
  frame.BeginRun(100);
  frame.FinishRun();
  const std::string drawn = err.str();
  EXPECT_EQ(drawn.find('\x1b'), std::string::npos) << drawn;
  const std::string bar = "\r[" + std::string(30, ' ') + "] 0% PICODE:1234567  12レコード";
  ASSERT_TRUE(drawn.starts_with(bar)) << drawn;
  // Erased by a blank line as wide as the bar (each kana two columns), the cursor at its start.
  const std::size_t widest = 36 + 18 + 4 * 2;
  EXPECT_TRUE(drawn.ends_with("\r" + std::string(widest, ' ') + "\r")) << drawn;
}

}  // namespace
}  // namespace sorubex
