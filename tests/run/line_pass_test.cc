#include "run/line_pass.h"

#include <gtest/gtest.h>

#include "testing/memory_file_system.h"
#include "testing/recording_frame.h"
#include "text/utf.h"

namespace sorubex {
namespace {

// A pass over three lines of a file in memory, writing each line handled to an output; the
// frame records what the pass did, the file system whether it closed its files.
class LinePassTest : public ::testing::Test {
 protected:
  LinePassTest() {
    files.AddFile("/in.txt", "one\r\ntwo\r\nthree\r\n");
    IoError error{};
    input = OpenLineReader(files, "/in.txt", error);
    output = CreateLineWriter(files, "/out.txt", error);
    frame.BeginRun(100);
    frame.calls.clear();
  }

  // Handles each line by writing it; the line `failing` (1-based) fails instead.
  std::optional<RunOutcome> Pass(int failing = 0) {
    int n = 0;
    return PassOverLines(frame, input, {output.get()},
                         [&](const std::u16string& line) -> RunFailure {
                           frame.calls.push_back("Handle " + ToUtf8(line));
                           if (++n == failing) return u"line " + line + u" is wrong";
                           output->WriteLine(line);
                           return std::nullopt;
                         });
  }

  MemoryFileSystem files;
  std::unique_ptr<LineReader> input;
  std::unique_ptr<LineWriter> output;
  RecordingFrame frame;
};

// Each line: the cancel check before its pump, the pump before it is read.
TEST_F(LinePassTest, EveryLineIsCheckedPumpedReadAndHandledThenTheFilesStayOpen) {
  EXPECT_EQ(Pass(), std::nullopt);
  EXPECT_EQ(frame.calls,
            (std::vector<std::string>{"IsCancelRequested", "PumpEvents", "Handle one",
                                      "IsCancelRequested", "PumpEvents", "Handle two",
                                      "IsCancelRequested", "PumpEvents", "Handle three"}));
  EXPECT_EQ(files.open_files(), 2);
  EXPECT_TRUE(output->Close());
  EXPECT_EQ(files.Bytes("/out.txt"), "one\r\ntwo\r\nthree\r\n");
}

// A cancel handled in the pump of line 2: line 2 is still handled, line 3 never read.
TEST_F(LinePassTest, CancelClosesTheFilesWithWhatTheyHoldThenTakesTheCancelEnd) {
  frame.CancelAtPump(2);
  EXPECT_EQ(Pass(), RunOutcome::kCancelled);
  EXPECT_EQ(files.open_files(), 0);
  EXPECT_EQ(files.Bytes("/out.txt"), "one\r\ntwo\r\n");
  const std::vector<std::string> end(frame.calls.end() - 6, frame.calls.end());
  EXPECT_EQ(
      end,
      (std::vector<std::string>{
          "Handle two", "IsCancelRequested", "AbortRun", "Log 中止：9:05:07 処理を中断しました．",
          "Message 処理を中断しました。以前のファイルはそのまま残っています。", "Status ｽﾃｰﾀｽ"}));
  EXPECT_FALSE(frame.running);
}

TEST_F(LinePassTest, FailureOfTheHandlerClosesTheFilesThenTakesTheFailureEnd) {
  EXPECT_EQ(Pass(2), RunOutcome::kFailed);
  EXPECT_EQ(files.open_files(), 0);
  EXPECT_EQ(files.Bytes("/out.txt"), "one\r\n");
  const std::vector<std::string> end(frame.calls.end() - 5, frame.calls.end());
  // The failure says that the earlier files were kept: nothing was put in place.
  EXPECT_EQ(
      end, (std::vector<std::string>{
               "Handle two", "AbortRun", "Log 中止：9:05:07 処理を中止しました．",
               "Failure line two is wrong以前のファイルはそのまま残っています。", "Status ｽﾃｰﾀｽ"}));
  EXPECT_TRUE(frame.messages.empty());
}

TEST_F(LinePassTest, ReadFailureStopsTheRunNamingTheFileAndLine) {
  files.FailReadAt("/in.txt", 7);
  IoError error{};
  input = OpenLineReader(files, "/in.txt", error);
  EXPECT_EQ(Pass(), RunOutcome::kFailed);
  EXPECT_EQ(files.open_files(), 0);
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("in.txt"), std::string::npos) << frame.failures[0];
  EXPECT_NE(frame.failures[0].find("2 行目"), std::string::npos) << frame.failures[0];
  EXPECT_EQ(frame.CallsStartingWith("Handle").size(), 1u);
}

// A line whose writing failed stops the run before the next line is read.
TEST_F(LinePassTest, OutputFailureStopsTheRunNamingTheOutput) {
  files.FailWrite("/out.txt", 1);
  IoError error{};
  output = CreateLineWriter(files, "/out.txt", error);
  int n = 0;
  const std::optional<RunOutcome> outcome =
      PassOverLines(frame, input, {output.get()}, [&](const std::u16string& line) -> RunFailure {
        ++n;
        output->WriteLine(std::u16string(70000, u'x'));  // more than a flush holds
        output->WriteLine(line);
        return std::nullopt;
      });
  EXPECT_EQ(outcome, RunOutcome::kFailed);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(files.open_files(), 0);
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("out.txt"), std::string::npos) << frame.failures[0];
  EXPECT_NE(frame.failures[0].find("ディスクの空き"), std::string::npos) << frame.failures[0];
}

// The two failure ends side by side: mode 2's also shows the cancel end's message.
TEST_F(LinePassTest, TheTwoFailureEnds) {
  RecordingFrame reported;
  reported.BeginRun(1);
  reported.calls.clear();
  EXPECT_EQ(StopRun(reported, input, {output.get()}, u"why", FailureEnd::kReported),
            RunOutcome::kFailed);
  EXPECT_EQ(reported.calls,
            (std::vector<std::string>{"AbortRun", "Log 中止：9:05:07 処理を中止しました．",
                                      "Failure why以前のファイルはそのまま残っています。",
                                      "Status ｽﾃｰﾀｽ"}));
  EXPECT_EQ(files.open_files(), 0);

  RecordingFrame cancelled;
  cancelled.BeginRun(1);
  cancelled.calls.clear();
  EXPECT_EQ(StopRun(cancelled, input, {}, u"why", FailureEnd::kCancelAfterReport),
            RunOutcome::kFailed);
  EXPECT_EQ(cancelled.calls, (std::vector<std::string>{
                                 "Log 中止：9:05:07 処理を中止しました．",
                                 "Failure why以前のファイルはそのまま残っています。", "AbortRun",
                                 "Message 何らかのエラーが発生しました．", "Status ｽﾃｰﾀｽ"}));
}

}  // namespace
}  // namespace sorubex
