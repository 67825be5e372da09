/*
 * Drives the base frame's own logic through a subclass that records what reaches three of its
 * overrides: run begun, log line and event poll. Each test calls the frame's public functions and
 * then checks those records, so no real window is needed. Time comes from a fixed clock that the
 * test keeps and can set between two calls.
 */
#include "run/run_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/fixed_clock.h"
#include "text/utf.h"

namespace sorubex {
namespace {

// A frame that keeps what it is asked to show, and nothing of its own.
class BareFrame : public RunFrame {
 public:
  explicit BareFrame(const Clock& clock) : RunFrame(clock) {}
  void SetProgress(std::int64_t) override {}
  void FinishRun() override {}
  void AbortRun() override {}
  void SetStatusText(std::u16string_view) override {}
  void ShowMessage(std::u16string_view) override {}
  bool AskOkCancel(std::u16string_view) override { return false; }
  void ReportFailure(std::u16string_view) override {}

  std::vector<std::string> lines;
  std::vector<std::int64_t> begun;
  int polls = 0;
  void PollEvery(int calls) { set_poll_interval(calls); }

 protected:
  void ShowRunBegun(std::int64_t max) override { begun.push_back(max); }
  void ShowLogLine(std::u16string_view line) override { lines.push_back(ToUtf8(line)); }
  void PollEvents() override { ++polls; }
};

TEST(RunFrame, LogLinesTakeTheTimeFromTheFramesClock) {
  FixedClock clock(TimeOfDay{9, 5, 7});
  BareFrame frame(clock);
  frame.LogStart(u" MY_DICs.csvからMY_DICs.htmを作成します．");
  // Moving the clock between the calls shows that the time is read for each line and not once at
  // construction. The hour has no leading zero, minutes and seconds do: 9:05:07.
  clock.Set(TimeOfDay{23, 0, 59});
  frame.LogFinish(u"  入力ファイルからZORVA_DIC2.htm を作成しました．");
  EXPECT_EQ(frame.lines, (std::vector<std::string>{
                             "開始：9:05:07 MY_DICs.csvからMY_DICs.htmを作成します．",
                             "終了：23:00:59  入力ファイルからZORVA_DIC2.htm を作成しました．"}));
}

TEST(RunFrame, BeginRunClearsTheCancelFlagBeforeShowingTheRun) {
  FixedClock clock;
  BareFrame frame(clock);
  frame.State().cancel_requested = true;  // left by a cancelled run
  EXPECT_TRUE(frame.IsCancelRequested());
  frame.BeginRun(120);
  EXPECT_FALSE(frame.State().cancel_requested);
  EXPECT_FALSE(frame.IsCancelRequested());
  EXPECT_EQ(frame.begun, std::vector<std::int64_t>{120});
}

TEST(RunFrame, PumpsPollOnEveryIntervalthCall) {
  FixedClock clock;
  BareFrame frame(clock);
  for (int i = 0; i < 3; ++i) frame.PumpEvents();
  EXPECT_EQ(frame.polls, 3);  // by default every pump polls
  frame.PollEvery(4);
  // At an interval of 4, seven pumps poll once, on the fourth, so the total goes from 3 to 4; the
  // eighth pump polls again.
  for (int i = 0; i < 7; ++i) frame.PumpEvents();
  EXPECT_EQ(frame.polls, 4);
  frame.PumpEvents();
  EXPECT_EQ(frame.polls, 5);
}

}  // namespace
}  // namespace sorubex
