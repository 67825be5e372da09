#include "run/line_sort.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "testing/recording_frame.h"
#include "text/text_compare.h"
#include "text/utf.h"

namespace sorubex {
namespace {

std::vector<std::u16string> U(std::initializer_list<const char*> lines) {
  std::vector<std::u16string> out;
  for (const char* l : lines) out.push_back(FromUtf8(l));
  return out;
}

// The exchange sort step by step, as the window has always run it.
void ReferenceSort(RunFrame& frame, std::vector<std::u16string>& lines, std::size_t count) {
  frame.BeginRun(static_cast<std::int64_t>(count));
  bool cancelled = false;
  // Written as i + 1 < count because count - 1 would wrap round at zero; an empty list goes
  // straight to the closing SetProgress 0.
  for (std::size_t i = 0; i + 1 < count && !cancelled; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      // The check comes before the pump, so a cancel arriving in a pump still lets that pair be
      // compared and takes effect at the next one.
      if (frame.IsCancelRequested()) {
        cancelled = true;
        break;
      }
      frame.PumpEvents();
      if (TextCompare(lines[i], lines[j]) > 0) std::swap(lines[i], lines[j]);
    }
    if (!cancelled) frame.SetProgress(static_cast<std::int64_t>(i));
  }
  frame.SetProgress(static_cast<std::int64_t>(count));
  frame.FinishRun();
}

TEST(LineSort, SmallCases) {
  struct Case {
    std::vector<std::u16string> lines;
    std::vector<std::u16string> sorted;
    std::vector<std::string> progress;
  } cases[] = {
      {{}, {}, {"SetProgress 0"}},
      {U({"x"}), U({"x"}), {"SetProgress 1"}},
      {U({"b", "c", "a"}), U({"a", "b", "c"}), {"SetProgress 0", "SetProgress 1", "SetProgress 3"}},
      {U({"B", "b", "a"}), U({"a", "b", "B"}), {"SetProgress 0", "SetProgress 1", "SetProgress 3"}},
  };
  for (Case& c : cases) {
    RecordingFrame frame;
    SortLinesWithProgress(frame, c.lines);
    EXPECT_EQ(c.lines, c.sorted);
    EXPECT_EQ(frame.CallsStartingWith("SetProgress"), c.progress);
    EXPECT_EQ(frame.calls.front(), "BeginRun " + std::to_string(c.sorted.size()));
    EXPECT_EQ(frame.calls.back(), "FinishRun");
    const std::size_t n = c.sorted.size();
    EXPECT_EQ(static_cast<std::size_t>(frame.pumps), n < 2 ? 0 : n * (n - 1) / 2);
  }
}

// The callers keep nothing of a cancelled sort: the lines stay as they were given.
TEST(LineSort, CancelAtTheFirstPumpStopsBeforeTheSecondComparison) {
  std::vector<std::u16string> lines = U({"c", "b", "a"});
  RecordingFrame frame;
  frame.CancelAtPump(1);
  SortLinesWithProgress(frame, lines);
  EXPECT_EQ(lines, U({"c", "b", "a"}));
  EXPECT_EQ(frame.pumps, 1);
  EXPECT_TRUE(frame.state.cancel_requested);
  EXPECT_EQ(frame.calls.back(), "FinishRun");
}

TEST(LineSort, CancelAtTheLastPumpLetsTheSortComplete) {
  std::vector<std::u16string> lines = U({"c", "b", "a"});
  RecordingFrame frame;
  frame.CancelAtPump(3);
  SortLinesWithProgress(frame, lines);
  EXPECT_EQ(lines, U({"a", "b", "c"}));
  EXPECT_TRUE(frame.state.cancel_requested);
}

// Many random inputs full of lines that compare equal (case, width, kana kind) or differ only in
// hyphens and apostrophes: every frame call, cancelled or not, and the result of every sort that
// was not cancelled match the step-by-step sort; a cancelled one leaves the lines as they were.
TEST(LineSort, SameAsTheStepByStepSort) {
  const std::vector<std::u16string> words =
      U({"ｶﾞ", "ガ", "が", "か", "A",  "a",    "ａ", "b", "B",  "あい", "アイ",
         "ｱｲ", "",   "1",  "１", "ー", "あー", "亜", "-", "－", "'",    "a-"});
  std::mt19937 rng(11);
  for (int round = 0; round < 1000; ++round) {
    std::vector<std::u16string> lines(rng() % (round % 10 == 0 ? 40 : 12));
    // Every other round the lines share a head longer than any key prefix the ranking keeps.
    const std::u16string head = round % 2 == 0 ? u"" : std::u16string(300, u'ぷ');
    for (auto& line : lines) {
      line = head;
      for (int k = static_cast<int>(rng() % 3); k >= 0; --k) line += words[rng() % words.size()];
    }
    std::vector<std::u16string> expected = lines;
    const std::vector<std::u16string> given = lines;
    RecordingFrame fast, reference;
    const int n = static_cast<int>(lines.size());
    const int cancel_at = round % 3 == 0 ? 1 + static_cast<int>(rng() % (n * n / 2 + 1)) : 0;
    if (cancel_at > 0) {
      fast.CancelAtPump(cancel_at);
      reference.CancelAtPump(cancel_at);
    }
    SortLinesWithProgress(fast, lines);
    ReferenceSort(reference, expected, expected.size());
    // A cancel handled in the last pump lets the sort complete.
    ASSERT_TRUE(lines == expected || (fast.state.cancel_requested && lines == given))
        << "round " << round;
    ASSERT_EQ(fast.calls, reference.calls) << "round " << round;
  }
}

// A frame that polls every `poll_interval` pumps, and whose 中断 is clicked at the `cancel_at`-th
// poll (never for 0). It counts the cancel checks made after the click.
class ClickedDuringTheSort : public RecordingFrame {
 public:
  explicit ClickedDuringTheSort(int cancel_at, int poll_interval = 4096) : cancel_at_(cancel_at) {
    set_poll_interval(poll_interval);
  }
  bool IsCancelRequested() override {
    if (state.cancel_requested) ++checks_after_click;
    return RunFrame::IsCancelRequested();
  }
  int polls = 0;
  int checks_after_click = 0;
  std::chrono::steady_clock::time_point clicked;

 protected:
  void PollEvents() override {
    if (++polls == cancel_at_) {
      state.cancel_requested = true;
      clicked = std::chrono::steady_clock::now();
    }
  }

 private:
  int cancel_at_;
};

// Lines of one long head, which the key prefixes cannot tell apart: their ranking folds and weighs
// every character, far more work than one stretch between polls.
std::vector<std::u16string> LongLines(int count) {
  std::vector<std::u16string> lines;
  const std::u16string head(300, u'ぷ');
  for (int i = 0; i < count; ++i)
    lines.push_back(head + FromUtf8(std::to_string((i * 7919LL) % count)));
  return lines;
}

// The ranking polls the frame between stretches of its work, even where the comparisons' pumps
// are too few to poll at all (here they never reach the frame's interval), and stops at the
// check after the poll that saw a click, leaving the lines as they were given.
TEST(LineSort, TheRankingPollsAndStopsAtTheCheckAfterAClick) {
  const std::vector<std::u16string> given = LongLines(20000);
  std::vector<std::u16string> lines = given;
  ClickedDuringTheSort uncancelled(0, 1 << 30);
  SortLinesWithProgress(uncancelled, lines);
  EXPECT_FALSE(uncancelled.state.cancel_requested);
  for (std::size_t k = 1; k < lines.size(); ++k) ASSERT_LE(TextCompare(lines[k - 1], lines[k]), 0);
  // 20,000 lines of 300 characters, each folded and weighed: some 12 million units of work.
  const int polls = uncancelled.polls;
  EXPECT_GE(polls, 40);
  for (int cancel_at : {1, polls / 2, polls}) {
    SCOPED_TRACE(cancel_at);
    lines = given;
    ClickedDuringTheSort frame(cancel_at, 1 << 30);
    SortLinesWithProgress(frame, lines);
    EXPECT_EQ(frame.polls, cancel_at);  // not one poll after the click
    EXPECT_EQ(frame.checks_after_click, 1);
    EXPECT_TRUE(frame.state.cancel_requested);
    EXPECT_FALSE(frame.running);
    EXPECT_TRUE(lines == given);
  }
}

// Long lines, where the ranking stops to poll, give the step-by-step sort's frame calls too,
// cancelled or not.
TEST(LineSort, PollsOfTheRankingLeaveTheFrameCallsAsTheyWere) {
  const std::vector<std::u16string> given = LongLines(600);
  for (int cancel_at : {0, 1, 1000, 100000, 179700}) {
    SCOPED_TRACE(cancel_at);
    std::vector<std::u16string> lines = given;
    std::vector<std::u16string> expected = given;
    RecordingFrame fast, reference;
    if (cancel_at > 0) {
      fast.CancelAtPump(cancel_at);
      reference.CancelAtPump(cancel_at);
    }
    SortLinesWithProgress(fast, lines);
    ReferenceSort(reference, expected, expected.size());
    ASSERT_TRUE(lines == expected || (fast.state.cancel_requested && lines == given));
    ASSERT_EQ(fast.calls, reference.calls);
  }
}

// 中断 during the sort of a million rows: the sort stops at the check after the poll that saw the
// click, without another pump and without ranking further, and the rows stay as they were given.
TEST(LineSort, ACancelDuringTheSortOfAMillionRowsStopsAtOnce) {
  constexpr int kRows = 1000000;
  std::vector<std::u16string> lines;
  lines.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    lines.push_back(u"ｶﾅ" + FromUtf8(std::to_string((i * 7919LL) % kRows)) + u",\"名前\"");
  }
  const std::vector<std::u16string> given = lines;
  ClickedDuringTheSort frame(1000);  // some 4 million comparisons in
  SortLinesWithProgress(frame, lines);
  const auto returned = std::chrono::steady_clock::now();
  EXPECT_EQ(frame.polls, 1000);  // not one pump after the click
  EXPECT_EQ(frame.checks_after_click, 1);
  EXPECT_TRUE(frame.state.cancel_requested);
  EXPECT_FALSE(frame.running);
  EXPECT_TRUE(lines == given);
  std::printf("中断 to the end of a million-row sort: %.1f ms\n",
              std::chrono::duration<double, std::milli>(returned - frame.clicked).count());
}

}  // namespace
}  // namespace sorubex
