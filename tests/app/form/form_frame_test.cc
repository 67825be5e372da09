#include "app/form/form_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "fake_controls.h"
#include "testing/fixed_clock.h"

namespace sorubex {
namespace {

using testing::FakeControls;

class FormFrameTest : public ::testing::Test {
 protected:
  // Lets `ms` pass, then pumps until the window has had control once.
  void PollAfter(std::int64_t ms) {
    clock.AdvanceMs(ms);
    const int before = controls.events;
    for (int i = 0; i <= kMaxPollCalls && controls.events == before; ++i) frame->PumpEvents();
    ASSERT_EQ(controls.events, before + 1);
  }
  // One look at the clock, right after another: as many pumps as the frame makes between two.
  void OnePoll() {
    for (int i = frame->poll_interval(); i > 0; --i) frame->PumpEvents();
  }

  FixedClock clock{TimeOfDay{9, 5, 7}};
  FakeControls controls;
  std::unique_ptr<FormFrame> frame = std::make_unique<FormFrame>(controls, clock);
};

TEST_F(FormFrameTest, BeginShowsTheRunningStateAndFinishTheIdleOne) {
  frame->State().cancel_requested = true;  // left over from a cancelled run
  frame->BeginRun(1000);
  EXPECT_TRUE(controls.bar_shown);
  EXPECT_TRUE(controls.cancel_shown);
  EXPECT_FALSE(controls.run_shown);
  EXPECT_EQ(controls.bar_max, 1000);
  EXPECT_FALSE(frame->State().cancel_requested);
  EXPECT_EQ(controls.pointer, Pointer::kHourglass);
  frame->SetProgress(400);
  EXPECT_EQ(frame->progress_value(), 400);
  EXPECT_EQ(controls.bar_value, 0);  // drawn when the window gets control
  PollAfter(kDrawIntervalMs);
  EXPECT_EQ(controls.bar_value, 400);
  frame->FinishRun();
  EXPECT_FALSE(controls.bar_shown);
  EXPECT_FALSE(controls.cancel_shown);
  EXPECT_TRUE(controls.run_shown);
  EXPECT_EQ(controls.bar_value, 1000);
  EXPECT_EQ(controls.pointer, Pointer::kDefault);
}

TEST_F(FormFrameTest, AbortKeepsTheValueAndBeginDoesNotTouchIt) {
  frame->BeginRun(100);
  frame->SetProgress(30);
  frame->AbortRun();
  EXPECT_FALSE(controls.bar_shown);
  EXPECT_TRUE(controls.run_shown);
  EXPECT_EQ(frame->progress_value(), 30);
  EXPECT_EQ(controls.bar_value, 30);
  frame->BeginRun(200);
  EXPECT_EQ(frame->progress_value(), 30);
  EXPECT_EQ(controls.bar_value, 30);
  EXPECT_EQ(controls.bar_max, 200);
  frame->AbortRun();
}

TEST_F(FormFrameTest, AStepInsideARunRescalesTheBarAndSetsThePointerOnce) {
  // The line sort runs its own BeginRun and FinishRun inside a run.
  frame->BeginRun(5000);
  frame->BeginRun(3);
  EXPECT_EQ(controls.bar_max, 3);
  frame->FinishRun();
  EXPECT_EQ(controls.pointer, Pointer::kDefault);
  EXPECT_FALSE(controls.bar_shown);
  int hourglasses = 0;
  int defaults = 0;
  for (const std::string& call : controls.calls) {
    hourglasses += call == "Hourglass";
    defaults += call == "Default pointer";
  }
  EXPECT_EQ(hourglasses, 1);
  EXPECT_EQ(defaults, 1);
}

TEST_F(FormFrameTest, ABarLargerThanAnIntShowsTheSameFraction) {
  const std::int64_t max = 6'000'000'000;  // a file of 6 GB
  frame->BeginRun(max);
  EXPECT_GT(controls.bar_max, 0);
  frame->SetProgress(max / 2);
  PollAfter(kDrawIntervalMs);
  EXPECT_EQ(controls.bar_value, controls.bar_max / 2);
  frame->SetProgress(max + 10);  // past Max: shown full
  PollAfter(kDrawIntervalMs);
  EXPECT_EQ(controls.bar_value, controls.bar_max);
  frame->AbortRun();

  EXPECT_EQ(ProgressDivisor(0), 1);
  EXPECT_EQ(ProgressDivisor(INT_MAX), 1);
  EXPECT_LE(std::int64_t{INT_MAX} * 3 / ProgressDivisor(std::int64_t{INT_MAX} * 3), INT_MAX);
}

TEST_F(FormFrameTest, AnEmptyInputShowsAnEmptyBarNotABusyOne) {
  frame->BeginRun(0);
  EXPECT_GE(controls.bar_max, 1);
  EXPECT_EQ(controls.bar_value, 0);
  frame->FinishRun();
}

TEST_F(FormFrameTest, BeginHandsOverAtOnceThenPumpsAtMostEveryFewMilliseconds) {
  frame->BeginRun(10);
  // The bar and 中断 are shown and drawn before the run opens a file.
  EXPECT_EQ(controls.events, 1);
  EXPECT_EQ(controls.calls.back(), "Events");
  const auto before = [this](const char* call) {
    const auto at = std::find(controls.calls.begin(), controls.calls.end(), call);
    return at < std::find(controls.calls.begin(), controls.calls.end(), "Events");
  };
  EXPECT_TRUE(before("Bar shown"));
  EXPECT_TRUE(before("Cancel shown"));
  OnePoll();
  EXPECT_EQ(controls.events, 1);  // too soon
  clock.AdvanceMs(kPumpIntervalMs - 1);
  OnePoll();
  EXPECT_EQ(controls.events, 1);
  clock.AdvanceMs(1);
  OnePoll();
  EXPECT_EQ(controls.events, 2);
  // The interval counts from the end of the handlers: slow ones still leave the run its time.
  controls.on_events = [this](int) { clock.AdvanceMs(100); };
  clock.AdvanceMs(kPumpIntervalMs);
  OnePoll();
  EXPECT_EQ(controls.events, 3);
  clock.AdvanceMs(kPumpIntervalMs - 1);
  OnePoll();
  EXPECT_EQ(controls.events, 3);
  frame->FinishRun();
}

// Pumps that cost nothing (the join of lines converted elsewhere) let the clock be read seldom;
// when they turn dear all at once, the window still gets control in time, from BeginRun on.
TEST_F(FormFrameTest, TheWindowGetsControlInTimeWhateverThePumpsCost) {
  std::vector<std::int64_t> handed;
  controls.on_events = [&](int) { handed.push_back(clock.SteadyNanoseconds()); };
  const struct {
    int pumps;
    std::int64_t ns_each;
  } stretches[] = {{1'000'000, 0},
                   {200'000, kDearPumpUs * 1000},
                   {2'000'000, 5},
                   {50'000, 300},
                   {100'000, kDearPumpUs * 1000},
                   {1'000'000, 0},
                   {2'000, 3'000},
                   {300'000, 1000},
                   {1'000, 0},
                   {100'000, kDearPumpUs * 1000}};
  frame->BeginRun(10);
  ASSERT_EQ(handed.size(), 1u);
  for (const auto& stretch : stretches) {
    for (int i = 0; i < stretch.pumps; ++i) {
      clock.Advance(stretch.ns_each);
      frame->PumpEvents();
    }
  }
  handed.push_back(clock.SteadyNanoseconds());  // the run's end
  std::int64_t longest = 0;
  for (std::size_t i = 1; i < handed.size(); ++i)
    longest = std::max(longest, handed[i] - handed[i - 1]);
  EXPECT_LE(longest, kLongestHandOverGapMs * 1'000'000);
  EXPECT_GT(handed.size(), 100u);  // the window had its turns throughout
  frame->FinishRun();
}

TEST_F(FormFrameTest, TheBarIsDrawnAtMostEveryFewTensOfMilliseconds) {
  frame->BeginRun(1000);
  EXPECT_EQ(controls.bar_value, 0);  // drawn as the run begins
  frame->SetProgress(2);
  PollAfter(kPumpIntervalMs);
  EXPECT_EQ(controls.bar_value, 0);  // handed over, not drawn
  frame->SetProgress(3);
  PollAfter(kDrawIntervalMs);
  EXPECT_EQ(controls.bar_value, 3);
  frame->AbortRun();
}

TEST_F(FormFrameTest, ACancelClickedInsideThePumpReachesTheRun) {
  frame->BeginRun(10);
  controls.on_events = [this](int) { frame->State().cancel_requested = true; };
  EXPECT_FALSE(frame->IsCancelRequested());
  PollAfter(kPumpIntervalMs);
  EXPECT_TRUE(frame->IsCancelRequested());
  frame->AbortRun();
}

TEST_F(FormFrameTest, StatusDuringARunIsDrawnWhenTheWindowGetsControl) {
  frame->BeginRun(10);
  frame->SetStatusText(u"PICODE:1234567  1レコード");
  frame->SetStatusText(u"PICODE:1234567  2レコード");
  EXPECT_EQ(controls.status, "");
  PollAfter(kPumpIntervalMs);
  EXPECT_EQ(controls.status, "");  // handed over, not drawn
  PollAfter(kDrawIntervalMs);
  EXPECT_EQ(controls.status, "PICODE:1234567  2レコード");
  frame->SetStatusText(u"PICODE:1234567  3レコード");
  frame->ShowMessage(u"m");  // a box shows the latest count behind it
  EXPECT_EQ(controls.status, "PICODE:1234567  3レコード");
  frame->SetStatusText(u"PICODE:1234567  4レコード");
  frame->FinishRun();
  EXPECT_EQ(controls.status, "PICODE:1234567  4レコード");
  frame->SetStatusText(u"ｽﾃｰﾀｽ");  // between runs: at once
  EXPECT_EQ(controls.status, "ｽﾃｰﾀｽ");
}

TEST_F(FormFrameTest, TheClockIsReadLessOftenWhenPumpsAreCheapAndMoreWhenDear) {
  frame->BeginRun(10);
  for (int i = 0; i < 100000; ++i) frame->PumpEvents();  // no time passes between them
  EXPECT_EQ(frame->poll_interval(), kMaxPollCalls);
  const int cheap = frame->poll_interval();
  PollAfter(kPumpIntervalMs + 1);  // a dear stretch: cut to what takes a millisecond now
  EXPECT_EQ(frame->poll_interval(), cheap / (kPumpIntervalMs + 1));
  frame->BeginRun(10);  // each run starts from the first interval again
  EXPECT_EQ(frame->poll_interval(), kPollCalls);
  frame->FinishRun();
}

TEST_F(FormFrameTest, FocusMovesToTheButtonShown) {
  controls.focus = FormButton::kRun;
  frame->BeginRun(10);
  EXPECT_EQ(controls.focus, FormButton::kCancel);
  frame->FinishRun();
  EXPECT_EQ(controls.focus, FormButton::kRun);
  controls.focus.reset();  // elsewhere: it stays there
  frame->BeginRun(10);
  EXPECT_FALSE(controls.focus.has_value());
  frame->AbortRun();
}

TEST_F(FormFrameTest, LogLinesCarryTheClocksTimeAndBoxesAnswer) {
  frame->LogStart(u" a");
  clock.Set(TimeOfDay{13, 0, 9});
  frame->LogFinish(u"  b");
  EXPECT_EQ(controls.log, (std::vector<std::string>{"開始：9:05:07 a", "終了：13:00:09  b"}));
  frame->SetStatusText(u"PICODE:1234567  12レコード");
  EXPECT_EQ(controls.status, "PICODE:1234567  12レコード");
  frame->ShowMessage(u"m");
  frame->ReportFailure(u"f");
  EXPECT_EQ(controls.messages, (std::vector<std::string>{"m", "f"}));
  controls.answers = {true, false};
  EXPECT_TRUE(frame->AskOkCancel(u"q"));
  EXPECT_FALSE(frame->AskOkCancel(u"q"));
  EXPECT_EQ(controls.questions.size(), 2u);
}

TEST_F(FormFrameTest, AFailureDuringARunEndsItBeforeItsBox) {
  frame->BeginRun(10);
  bool idle_at_box = false;
  controls.on_message = [&] {
    idle_at_box = !controls.bar_shown && controls.run_shown && !controls.cancel_shown &&
                  controls.pointer == Pointer::kDefault;
  };
  frame->ReportFailure(u"ファイル「a.csv」の 3 行目 ...");
  EXPECT_TRUE(idle_at_box);
  EXPECT_FALSE(frame->running());
  // The cancel end that follows in mode 2 changes nothing more that shows, then tells.
  controls.calls.clear();
  frame->AbortRun();
  frame->ShowMessage(u"何らかのエラーが発生しました．");
  EXPECT_EQ(controls.calls, (std::vector<std::string>{"Bar hidden", "Run shown", "Cancel hidden",
                                                      "Message 何らかのエラーが発生しました．"}));
}

TEST_F(FormFrameTest, AQuitCancelsEveryLaterStepAndAsksNothing) {
  frame->BeginRun(10);
  frame->RequestQuit();
  EXPECT_TRUE(frame->IsCancelRequested());
  frame->FinishRun();
  frame->BeginRun(20);  // the next step of the same run
  EXPECT_TRUE(frame->IsCancelRequested());
  controls.answers = {true};
  EXPECT_FALSE(frame->AskOkCancel(u"ソートしますか？"));
  EXPECT_TRUE(controls.questions.empty());
  frame->AbortRun();
}

TEST_F(FormFrameTest, ThePointerComesBackWhenTheFrameGoesDuringARun) {
  frame->BeginRun(10);
  frame.reset();
  EXPECT_EQ(controls.pointer, Pointer::kDefault);
}

}  // namespace
}  // namespace sorubex
