/*
 * Pins the exact wording of the texts a run shows in its frame, the order of calls when a run is
 * cancelled, and how the scripted frame used by such tests behaves.
 */
#include "run/frame_texts.h"

#include <gtest/gtest.h>

#include "testing/recording_frame.h"
#include "text/utf.h"

namespace sorubex {
namespace {

TEST(FrameTexts, LogTimeHasNoLeadingZeroOnTheHour) {
  EXPECT_EQ(ToUtf8(LogTimeText(9, 5, 7)), "9:05:07");
  EXPECT_EQ(ToUtf8(LogTimeText(0, 0, 0)), "0:00:00");
  EXPECT_EQ(ToUtf8(LogTimeText(23, 59, 59)), "23:59:59");
}

TEST(FrameTexts, RecordCountHasTwoBlanksBeforeTheNumber) {
  // Only the line's first seven characters are shown as the code; a shorter line, like "12" below,
  // is shown whole.
  EXPECT_EQ(ToUtf8(RecordCountText(u"1234567100ABCDEF data", 12)), "PICODE:1234567  12レコード");
  EXPECT_EQ(ToUtf8(RecordCountText(u"12", 523)), "PICODE:12  523レコード");
}

TEST(FrameTexts, CancelEndHidesTheBarThenTellsThenRests) {
  RecordingFrame frame;
  frame.SetStatusText(u"PICODE:1234567  3レコード");
  // Drops what the setup recorded, so the comparison below covers CancelEnd's calls alone.
  frame.calls.clear();
  CancelEnd(frame);
  EXPECT_EQ(frame.calls, (std::vector<std::string>{
                             "AbortRun", "Log 中止：9:05:07 処理を中断しました．",
                             "Message 処理を中断しました。以前のファイルはそのまま残っています。",
                             "Status ｽﾃｰﾀｽ"}));
}

TEST(RecordingFrame, PlaysItsScriptAtTheGivenPumps) {
  RecordingFrame frame;
  // Pumps count from 1, and a script set before BeginRun outlasts it: the first pump runs the
  // hook, the second raises the cancel flag.
  frame.CancelAtPump(2);
  frame.OnPump(1, [](FormState& s) { s.count_records = true; });
  frame.BeginRun(10);
  frame.PumpEvents();
  EXPECT_TRUE(frame.state.count_records);
  EXPECT_FALSE(frame.IsCancelRequested());
  frame.PumpEvents();
  EXPECT_TRUE(frame.IsCancelRequested());
  frame.BeginRun(10);  // a new run clears the flag
  EXPECT_FALSE(frame.IsCancelRequested());
  frame.answers = {true};
  EXPECT_TRUE(frame.AskOkCancel(u"q"));
  EXPECT_FALSE(frame.AskOkCancel(u"q"));  // no answer left: Cancel
}

}  // namespace
}  // namespace sorubex
