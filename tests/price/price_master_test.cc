#include "price/price_master.h"

#include <gtest/gtest.h>

#include <map>

#include "app/dispatch.h"
#include "large_run_frame.h"
#include "run/scratch_outputs.h"
#include "test_support.h"
#include "testing/memory_file_system.h"
#include "testing/recording_frame.h"
#include "text/utf.h"

namespace sorubex {
namespace {

// The line that ends the log of a run that failed, and of one the user stopped.
constexpr char kStopLine[] = "中止：9:05:07 処理を中止しました．";
constexpr char kUserStopLine[] = "中止：9:05:07 処理を中断しました．";

using testing::Cp932;
using testing::Cp932Lines;
using testing::FixtureBytes;
using testing::ReadBytes;
using testing::Utf8FromCp932;
using testing::WriteBytes;

constexpr char kExtractStart[] = "開始：9:05:07 y.csvからYAKKA.csvを作成します．";
constexpr char kExtractFinish[] = "終了：9:05:07 y.csvからYAKKA.csvを作成しました．";
constexpr char kSortStart[] = "開始：9:05:07 YAKKA.csvをソートしてYAKKAs.csvを作成します．";
constexpr char kSortFinish[] = "終了：9:05:07 YAKKA.csvをソートしてYAKKAs.csvを作成しました．";
constexpr char kGuard[] = "入力ファイルを正しく指定してください．";
constexpr char kCancel[] = "処理を中断しました。以前のファイルはそのまま残っています。";
constexpr char kFilesKept[] = "以前のファイルはそのまま残っています。";
constexpr char kDone[] = "YAKKAs.htmを作成しました．";
const std::vector<std::string> kAllLogLines = {kExtractStart, kExtractFinish, kSortStart,
                                               kSortFinish};

// A price master line of `count` quoted columns; the columns a row uses have plain defaults.
std::string Line(const std::string& kana, const std::string& name = "名前",
                 std::map<int, std::string> set = {}, int count = 35) {
  std::map<int, std::string> columns = {{2, "620000001"}, {4, name},        {6, kana},
                                        {9, "錠"},        {11, "1.00"},     {13, "0"},
                                        {16, "0"},        {29, "20240401"}, {31, "1149019F1005"},
                                        {33, "0"}};
  for (auto& [k, v] : set) columns[k] = v;
  std::string line;
  for (int i = 0; i < count; ++i) {
    if (i > 0) line += ",";
    // Appended piece by piece: a chain of operator+ sets off a false -Wrestrict in GCC 12 at -O3.
    line += '"';
    line += columns.count(i) ? columns[i] : std::to_string(i);
    line += '"';
  }
  return line;
}

// The row of Line(kana, name) whose key is `key`.
std::string Row(const std::string& key, const std::string& kana, const std::string& name = "名前") {
  return key + ",\"" + kana + "\",\"" + name +
         R"(","1.00","錠","","先発品","620000001","1149019F1005","20240401","")";
}

std::vector<std::string> EntryLines(const std::string& key, const std::string& kana,
                                    const std::string& name = "名前") {
  return {"<dt>" + name + "</dt>",
          "<key type=\"かな\">" + key + "</key>",
          "<key type=\"かな\">" + kana + "</key>",
          "<key type=\"かな\">" + name + "</key>",
          "<dd>",
          "【薬価】1.00円／錠<BR>",
          "【麻毒覚原向】<BR>",
          "【先発・後発】先発品<BR>",
          "【医薬品コード】620000001<BR>",
          "【薬価基準コード】1149019F1005<BR>",
          "【変更年月日】20240401<BR>",
          "【経過措置年月日】<BR>",
          "</dd>"};
}

// The dictionary of entries (key, kana) in this order, with or without its closing lines.
std::string Dictionary(const std::vector<std::pair<std::string, std::string>>& entries,
                       bool footer = true) {
  std::vector<std::string> lines = testing::DictionaryHeaderLines("YAKKA_DIC");
  for (const auto& [key, kana] : entries) {
    for (const std::string& l : EntryLines(key, kana)) lines.push_back(l);
  }
  if (footer) lines = testing::Concat({lines, testing::DictionaryFooterLines()});
  return Cp932Lines(lines);
}

std::string Lines(const std::vector<std::string>& utf8_lines) { return Cp932Lines(utf8_lines); }

class PriceMasterTest : public ::testing::Test {
 protected:
  PriceMasterTest() {
    frame.state.program_folder = dir.path();
    frame.state.mode = Mode::kPriceMaster;
    Use(dir / "y.csv");
  }
  void Use(const std::filesystem::path& input) {
    frame.state.input_file = FromUtf8(input.string());
  }
  void Input(const std::string& bytes) { WriteBytes(dir / "y.csv", bytes); }
  std::string Out(const char* name) { return ReadBytes(dir / name); }
  std::string Readable(const char* name) { return Utf8FromCp932(Out(name)); }
  // Outputs of an earlier run, to see which files a run leaves alone.
  void EarlierOutputs() {
    for (const char* name : {"YAKKA.csv", "YAKKAs.csv", "YAKKAs.htm"})
      WriteBytes(dir / name, "old");
  }
  // The earlier files as they were, and nothing of the run beside them.
  void ExpectEarlierOutputsAlone() {
    for (const char* name : {"YAKKA.csv", "YAKKAs.csv", "YAKKAs.htm"})
      EXPECT_EQ(Out(name), "old") << name;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"YAKKA.csv", "YAKKAs.csv", "YAKKAs.htm", "y.csv"}));
  }

  testing::ScratchFolder dir;
  RecordingFrame frame;
};

TEST_F(PriceMasterTest, GoldenFixtures) {
  Input(FixtureBytes("price/cases.csv"));
  ASSERT_EQ(ConvertPriceMaster(frame, testing::Disk()), RunOutcome::kCompleted)
      << ::testing::PrintToString(frame.failures);
  EXPECT_EQ(Out("YAKKA.csv"), FixtureBytes("price/cases.expected.YAKKA.csv"))
      << Readable("YAKKA.csv");
  EXPECT_EQ(Out("YAKKAs.csv"), FixtureBytes("price/cases.expected.YAKKAs.csv"))
      << Readable("YAKKAs.csv");
  EXPECT_EQ(Out("YAKKAs.htm"), FixtureBytes("price/cases.expected.YAKKAs.htm"))
      << Readable("YAKKAs.htm");
  EXPECT_EQ(frame.log, kAllLogLines);
  EXPECT_EQ(frame.messages, std::vector<std::string>{kDone});
  EXPECT_EQ(frame.status, "ｽﾃｰﾀｽ");
}

TEST_F(PriceMasterTest, FrameCallsOfACompletedRun) {
  // Two lines of single-byte characters, the second without its line end. Progress counts the
  // cleaned line's characters plus two, which here passes the file's size on the last line: the
  // bar is kept at its maximum.
  const std::string first = Line("A", "N", {{9, "T"}}) + "\r\n";
  const std::string second = Line("B", "N", {{9, "T"}});
  Input(first + second);
  const std::string size = std::to_string(first.size() + second.size());
  ASSERT_EQ(ConvertPriceMaster(frame, testing::Disk()), RunOutcome::kCompleted);
  EXPECT_EQ(
      frame.calls,
      (std::vector<std::string>{
          "Log " + std::string(kExtractStart), "BeginRun " + size, "IsCancelRequested",
          "PumpEvents", "SetProgress " + std::to_string(first.size()), "IsCancelRequested",
          "PumpEvents", "SetProgress " + size, "FinishRun", "Log " + std::string(kExtractFinish),
          "Log " + std::string(kSortStart),
          // the sort of two rows: one comparison
          "BeginRun 2", "IsCancelRequested", "PumpEvents", "SetProgress 0", "SetProgress 2",
          "FinishRun",
          // a cancelled sort ends the run here, before any sorted file is written
          "IsCancelRequested",
          // YAKKAs.csv, a check and a pump per row and a check after the last
          "IsCancelRequested", "PumpEvents", "IsCancelRequested", "PumpEvents", "IsCancelRequested",
          "Log " + std::string(kSortFinish),
          // the dictionary pass, the same
          "IsCancelRequested", "PumpEvents", "IsCancelRequested", "PumpEvents", "IsCancelRequested",
          "FinishRun", "Message " + std::string(kDone), "Status ｽﾃｰﾀｽ"}));
  EXPECT_FALSE(frame.state.cancel_requested);
}

TEST_F(PriceMasterTest, RowsInInputOrderThenSorted) {
  Input(Lines({Line("ｲ"), Line("ｱ")}));
  ASSERT_EQ(ConvertPriceMaster(frame, testing::Disk()), RunOutcome::kCompleted);
  EXPECT_EQ(Out("YAKKA.csv"), Lines({Row("い", "ｲ"), Row("あ", "ｱ")}));
  EXPECT_EQ(Out("YAKKAs.csv"), Lines({Row("あ", "ｱ"), Row("い", "ｲ")}));
  EXPECT_EQ(Out("YAKKAs.htm"), Dictionary({{"あ", "ｱ"}, {"い", "ｲ"}}));
}

TEST_F(PriceMasterTest, EmptyInputGivesEmptyRowFilesAndTheBareDictionary) {
  Input("");
  EXPECT_EQ(ConvertPriceMaster(frame, testing::Disk()), RunOutcome::kCompleted);
  EXPECT_EQ(Out("YAKKA.csv"), "");
  EXPECT_EQ(Out("YAKKAs.csv"), "");
  EXPECT_EQ(Out("YAKKAs.htm"), Dictionary({}));
  EXPECT_EQ(frame.log, kAllLogLines);
  EXPECT_EQ(frame.messages, std::vector<std::string>{kDone});
}

TEST_F(PriceMasterTest, EmptyLinesAreSkipped) {
  Input(Lines({"", Line("ｳ"), "", "", Line("ｱ"), ""}));
  EXPECT_EQ(ConvertPriceMaster(frame, testing::Disk()), RunOutcome::kCompleted);
  EXPECT_EQ(Out("YAKKA.csv"), Lines({Row("う", "ｳ"), Row("あ", "ｱ")}));
  EXPECT_EQ(Out("YAKKAs.htm"), Dictionary({{"あ", "ｱ"}, {"う", "ｳ"}}));
  // Every line, empty or not, one comparison, then each of the two rows in both sorted files.
  EXPECT_EQ(frame.pumps, 6 + 1 + 2 + 2);
}

TEST_F(PriceMasterTest, LongerMastersAreConvertedWhole) {
  // More lines than the 30,001 rows a fixed array would hold.
  constexpr int kCount = 30003;
  const char* kana[] = {"ｱ", "ｲ", "ｳ", "ｴ", "ｵ"};
  std::string text;
  for (int i = 0; i < kCount; ++i) {
    text += Line(kana[i % 5], "薬" + std::to_string(i)) + "\r\n";
  }
  Input(Cp932(text));
  testing::LargeRunFrame large;
  large.state = frame.state;
  ASSERT_EQ(ConvertPriceMaster(large, testing::Disk()), RunOutcome::kCompleted);
  const auto count_lines = [](const std::string& s) {
    return std::count(s.begin(), s.end(), '\n');
  };
  EXPECT_EQ(count_lines(Out("YAKKA.csv")), kCount);
  EXPECT_EQ(count_lines(Out("YAKKAs.csv")), kCount);
  EXPECT_EQ(count_lines(Out("YAKKAs.htm")), 9 + 13 * kCount);
  const std::string dictionary = Readable("YAKKAs.htm");
  EXPECT_NE(dictionary.find("<dt>薬30002</dt>"), std::string::npos);
  const std::string sorted = Readable("YAKKAs.csv");
  EXPECT_EQ(sorted.substr(0, 4), "あ,");
  EXPECT_EQ(sorted.substr(sorted.rfind("\r\n", sorted.size() - 3) + 2, 4), "お,");
}

// Cancel during extraction, handled in the pump of line 3: line 3 is still written, line 4 is
// never read, and the three files of an earlier run stay as they were.
TEST_F(PriceMasterTest, CancelDuringExtractionLeavesTheEarlierFiles) {
  EarlierOutputs();
  Input(Lines({Line("ｵ"), Line("ｴ"), Line("ｳ"), Line("ｲ"), Line("ｱ")}));
  frame.CancelAtPump(3);
  EXPECT_EQ(ConvertPriceMaster(frame, testing::Disk()), RunOutcome::kCancelled);
  ExpectEarlierOutputsAlone();
  EXPECT_EQ(frame.log, (std::vector<std::string>{kExtractStart, kUserStopLine}));
  EXPECT_EQ(frame.messages, std::vector<std::string>{kCancel});
  EXPECT_EQ(frame.status, "ｽﾃｰﾀｽ");
  EXPECT_EQ(frame.pumps, 3);
  EXPECT_TRUE(frame.CallsStartingWith("FinishRun").empty());
  const auto& c = frame.calls;
  EXPECT_EQ(std::vector<std::string>(c.end() - 5, c.end()),
            (std::vector<std::string>{"IsCancelRequested", "AbortRun",
                                      "Log 中止：9:05:07 処理を中断しました．",
                                      "Message " + std::string(kCancel), "Status ｽﾃｰﾀｽ"}));
}

// A click in the pump of the last line is not seen by the extraction, whose end test comes
// first, and the sort clears the flag when it begins.
TEST_F(PriceMasterTest, CancelInTheLastLinesPumpIsNotSeen) {
  Input(Lines({Line("ｳ"), Line("ｲ"), Line("ｱ")}));
  frame.CancelAtPump(3);
  EXPECT_EQ(ConvertPriceMaster(frame, testing::Disk()), RunOutcome::kCompleted);
  EXPECT_EQ(Out("YAKKAs.csv"), Lines({Row("あ", "ｱ"), Row("い", "ｲ"), Row("う", "ｳ")}));
  EXPECT_EQ(frame.messages, std::vector<std::string>{kDone});
}

// Cancel in the first pump of the sort (the fourth pump of the run): that comparison is still
// made and the sort stops before the next. No sorted file is written; the extraction's YAKKA.csv,
// complete, is not put in place either, as the three files replace the earlier ones together.
TEST_F(PriceMasterTest, CancelDuringTheSortLeavesTheEarlierFiles) {
  EarlierOutputs();
  Input(Lines({Line("ｳ"), Line("ｲ"), Line("ｱ")}));
  frame.CancelAtPump(4);
  EXPECT_EQ(ConvertPriceMaster(frame, testing::Disk()), RunOutcome::kCancelled);
  ExpectEarlierOutputsAlone();
  EXPECT_EQ(frame.pumps, 4);
  EXPECT_EQ(frame.log,
            (std::vector<std::string>{kExtractStart, kExtractFinish, kSortStart, kUserStopLine}));
  EXPECT_EQ(frame.messages, std::vector<std::string>{kCancel});
  EXPECT_EQ(frame.status, "ｽﾃｰﾀｽ");
  const auto& c = frame.calls;
  EXPECT_EQ(std::vector<std::string>(c.end() - 6, c.end()),
            (std::vector<std::string>{"FinishRun", "IsCancelRequested", "AbortRun",
                                      "Log 中止：9:05:07 処理を中断しました．",
                                      "Message " + std::string(kCancel), "Status ｽﾃｰﾀｽ"}));
}

// Cancel in the pump of the last comparison: the sort completes, yet the run is cancelled.
TEST_F(PriceMasterTest, CancelAtTheLastComparisonSortsFullyAndStillEndsCancelled) {
  EarlierOutputs();
  Input(Lines({Line("ｳ"), Line("ｲ"), Line("ｱ")}));
  frame.CancelAtPump(3 + 3);
  EXPECT_EQ(ConvertPriceMaster(frame, testing::Disk()), RunOutcome::kCancelled);
  EXPECT_EQ(frame.pumps, 3 + 3);
  ExpectEarlierOutputsAlone();
  EXPECT_EQ(frame.messages, std::vector<std::string>{kCancel});
}

// 中断 handled while a sorted file is written (three rows: pumps 1 to 3 read, 4 to 6 compare, 7 to
// 9 write YAKKAs.csv, 10 to 12 write YAKKAs.htm): the row after that pump is the last one written,
// the check after it stops the run, and the earlier files stay. Before a row of YAKKAs.htm the
// sort's finish line is in the log; before the last of YAKKAs.csv it is not.
TEST_F(PriceMasterTest, CancelWhileTheSortedFilesAreWrittenLeavesTheEarlierFiles) {
  for (int pump = 7; pump <= 12; ++pump) {
    SCOPED_TRACE(pump);
    EarlierOutputs();
    Input(Lines({Line("ｳ"), Line("ｲ"), Line("ｱ")}));
    RecordingFrame cancelled;
    cancelled.state = frame.state;
    cancelled.CancelAtPump(pump);
    EXPECT_EQ(ConvertPriceMaster(cancelled, testing::Disk()), RunOutcome::kCancelled);
    ExpectEarlierOutputsAlone();
    EXPECT_EQ(cancelled.pumps, pump);
    const std::vector<std::string> log =
        pump <= 9
            ? std::vector<std::string>{kExtractStart, kExtractFinish, kSortStart, kUserStopLine}
            : std::vector<std::string>{kExtractStart, kExtractFinish, kSortStart, kSortFinish,
                                       kUserStopLine};
    EXPECT_EQ(cancelled.log, log);
    EXPECT_EQ(cancelled.messages, std::vector<std::string>{kCancel});
    const auto& c = cancelled.calls;
    EXPECT_EQ(std::vector<std::string>(c.end() - 5, c.end()),
              (std::vector<std::string>{"IsCancelRequested", "AbortRun",
                                        "Log 中止：9:05:07 処理を中断しました．",
                                        "Message " + std::string(kCancel), "Status ｽﾃｰﾀｽ"}));
  }
}

// Names the guard refuses before anything else happens: no log line, no file touched.
TEST_F(PriceMasterTest, GuardRefusesEmptyNamesAndTheOutputsThemselves) {
  EarlierOutputs();
  Input(Lines({Line("ｱ")}));
  testing::CreateSecondName(dir / "YAKKAs.htm", dir / "link.csv");
  std::filesystem::create_hard_link(dir / "YAKKAs.csv", dir / "hard.csv");
  const std::string folder = dir.path().string();
  const std::vector<std::string> names = {
      "",
      "YAKKAs.htm",
      "yakkas.HTM",
      "ＹＡＫＫＡｓ．ｈｔｍ",  // compared as text: width does not count
      "YAKKA.csv",
      "Yakka.CSV",
      "YAKKAs.csv",
      folder + "/YAKKA.csv",  // the same files, reached by their full names
      folder + "/./YAKKAs.csv",
      folder + "/../" + dir.path().filename().string() + "/YAKKAs.htm",
      folder + "/link.csv",  // or through links
      folder + "/hard.csv",
  };
  for (const std::string& name : names) {
    RecordingFrame refused;
    refused.state.program_folder = dir.path();
    refused.state.input_file = FromUtf8(name);
    EXPECT_EQ(ConvertPriceMaster(refused, testing::Disk()), RunOutcome::kRefused) << name;
    EXPECT_EQ(refused.calls, std::vector<std::string>{"Message " + std::string(kGuard)}) << name;
  }
  for (const char* output : {"YAKKA.csv", "YAKKAs.csv", "YAKKAs.htm"}) {
    EXPECT_EQ(Out(output), "old") << output;
  }
}

TEST_F(PriceMasterTest, GuardLetsOtherNamesThrough) {
  Input(Lines({Line("ｱ")}));
  for (const char* name : {"YAKKAs.htm.csv", "old_YAKKA.csv"}) {
    std::filesystem::copy_file(dir / "y.csv", dir / name);
    RecordingFrame other;
    other.state.program_folder = dir.path();
    other.state.input_file = FromUtf8((dir / name).string());
    EXPECT_EQ(ConvertPriceMaster(other, testing::Disk()), RunOutcome::kCompleted) << name;
  }
}

TEST_F(PriceMasterTest, MissingInputIsNamedAndNoOutputIsCreatedOrEmptied) {
  Use(dir / "nosuch.csv");
  EXPECT_EQ(ConvertPriceMaster(frame, testing::Disk()), RunOutcome::kFailed);
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("nosuch.csv"), std::string::npos) << frame.failures[0];
  EXPECT_NE(frame.failures[0].find("ありません"), std::string::npos) << frame.failures[0];
  for (const char* output : {"YAKKA.csv", "YAKKAs.csv", "YAKKAs.htm"}) {
    EXPECT_FALSE(std::filesystem::exists(dir / output)) << output;
  }
  EXPECT_TRUE(frame.CallsStartingWith("BeginRun").empty());
  EXPECT_EQ(frame.log, (std::vector<std::string>{kExtractStart, kStopLine}));
  EXPECT_TRUE(frame.messages.empty());
  EXPECT_EQ(frame.status, "ｽﾃｰﾀｽ");

  EarlierOutputs();
  RecordingFrame again;
  again.state = frame.state;
  EXPECT_EQ(ConvertPriceMaster(again, testing::Disk()), RunOutcome::kFailed);
  for (const char* output : {"YAKKA.csv", "YAKKAs.csv", "YAKKAs.htm"}) {
    EXPECT_EQ(Out(output), "old") << output;
  }
}

TEST_F(PriceMasterTest, InputThatIsAFolderIsNamedAndNothingIsCreated) {
  std::filesystem::create_directory(dir / "master");
  Use(dir / "master");
  EXPECT_EQ(ConvertPriceMaster(frame, testing::Disk()), RunOutcome::kFailed);
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("master"), std::string::npos) << frame.failures[0];
  EXPECT_FALSE(std::filesystem::exists(dir / "YAKKA.csv"));
}

// A line with fewer than 34 columns ends the run there, naming the line and what it holds. The
// rows before it were written to a YAKKA.csv that is not kept: the earlier files stay.
TEST_F(PriceMasterTest, LineWithTooFewColumnsEndsTheRunNamingIt) {
  const struct {
    std::string line;
    const char* found;
  } cases[] = {
      {Line("ｳ", "名前", {}, 33), "33 個"},
      {Line("ｳ", "名前", {}, 34).replace(0, 4, "0,"), "33 個"},  // column 0 unquoted
      {"3,Y,620000001,名前", "1 個"},
      {" ", "1 個"},
  };
  for (const auto& c : cases) {
    EarlierOutputs();
    Input(Lines({Line("ｱ"), "", Line("ｲ"), c.line, Line("ｴ")}));
    RecordingFrame failed;
    failed.state = frame.state;
    EXPECT_EQ(ConvertPriceMaster(failed, testing::Disk()), RunOutcome::kFailed) << c.line;
    ASSERT_EQ(failed.failures.size(), 1u) << c.line;
    const std::string& message = failed.failures[0];
    EXPECT_NE(message.find("y.csv"), std::string::npos) << message;
    EXPECT_NE(message.find("4 行目"), std::string::npos) << message;
    EXPECT_NE(message.find(c.found), std::string::npos) << message;
    EXPECT_NE(message.find("34 個以上"), std::string::npos) << message;
    EXPECT_NE(message.find(kFilesKept), std::string::npos) << message;
    ExpectEarlierOutputsAlone();
    EXPECT_EQ(failed.log, (std::vector<std::string>{kExtractStart, kStopLine}));
    EXPECT_TRUE(failed.messages.empty());
    EXPECT_EQ(failed.CallsStartingWith("AbortRun").size(), 1u);
    EXPECT_TRUE(failed.CallsStartingWith("FinishRun").empty());
    EXPECT_EQ(failed.status, "ｽﾃｰﾀｽ");
  }
}

TEST_F(PriceMasterTest, ThirtyFourColumnsAreEnough) {
  Input(Lines({Line("ｱ", "名前", {}, 34)}));
  EXPECT_EQ(ConvertPriceMaster(frame, testing::Disk()), RunOutcome::kCompleted);
  EXPECT_EQ(Out("YAKKA.csv"), Lines({Row("あ", "ｱ")}));
}

TEST_F(PriceMasterTest, BytesThatAreNotShiftJisEndTheRunNamingLineAndOffset) {
  Input(Lines({Line("ｱ")}) + "\"\xE3\x81\x82\"\r\n");  // UTF-8
  EXPECT_EQ(ConvertPriceMaster(frame, testing::Disk()), RunOutcome::kFailed);
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("y.csv"), std::string::npos) << frame.failures[0];
  EXPECT_NE(frame.failures[0].find("2 行目"), std::string::npos) << frame.failures[0];
  EXPECT_NE(frame.failures[0].find("バイト目"), std::string::npos) << frame.failures[0];
  EXPECT_EQ(frame.log, (std::vector<std::string>{kExtractStart, kStopLine}));
}

// Each output that cannot be created is named; the others keep their earlier files, as the
// three are put in place only together, and the run never reports completion.
TEST_F(PriceMasterTest, OutputThatCannotBeCreatedIsNamed) {
  const struct {
    const char* blocked;
    std::vector<std::string> log;
    std::vector<const char*> untouched;
  } cases[] = {
      {"YAKKA.csv", {kExtractStart, kStopLine}, {"YAKKAs.csv", "YAKKAs.htm"}},
      {"YAKKAs.csv",
       {kExtractStart, kExtractFinish, kSortStart, kStopLine},
       {"YAKKA.csv", "YAKKAs.htm"}},
      {"YAKKAs.htm",
       {kExtractStart, kExtractFinish, kSortStart, kSortFinish, kStopLine},
       {"YAKKA.csv", "YAKKAs.csv"}},
  };
  for (const auto& c : cases) {
    testing::ScratchFolder folder;
    for (const char* name : {"YAKKA.csv", "YAKKAs.csv", "YAKKAs.htm"}) {
      WriteBytes(folder / name, "old");
    }
    std::filesystem::remove(folder / c.blocked);
    std::filesystem::create_directory(folder / c.blocked);
    WriteBytes(folder / "y.csv", Lines({Line("ｲ"), Line("ｱ")}));
    RecordingFrame failed;
    failed.state.program_folder = folder.path();
    failed.state.input_file = FromUtf8((folder / "y.csv").string());
    EXPECT_EQ(ConvertPriceMaster(failed, testing::Disk()), RunOutcome::kFailed) << c.blocked;
    ASSERT_EQ(failed.failures.size(), 1u) << c.blocked;
    EXPECT_NE(failed.failures[0].find(c.blocked), std::string::npos) << failed.failures[0];
    EXPECT_NE(failed.failures[0].find("作成できません"), std::string::npos) << failed.failures[0];
    EXPECT_EQ(failed.log, c.log) << c.blocked;
    EXPECT_TRUE(failed.messages.empty()) << c.blocked;
    EXPECT_FALSE(failed.running) << c.blocked;
    EXPECT_EQ(failed.status, "ｽﾃｰﾀｽ");
    for (const char* name : c.untouched) EXPECT_EQ(ReadBytes(folder / name), "old") << name;
    EXPECT_TRUE(std::filesystem::is_directory(folder / c.blocked)) << c.blocked;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      EXPECT_EQ(entry.path().string().find(".sorubex-"), std::string::npos) << entry.path();
    }
  }
}

// Writes that fail (here: a full disk) are reported for each of the three files.
TEST_F(PriceMasterTest, WriteFailureIsNamedAndNeverReportedAsDone) {
  for (const char* name : {"YAKKA.csv", "YAKKAs.csv", "YAKKAs.htm"}) {
    MemoryFileSystem files;
    files.AddFile("/program/y.csv", Lines({Line("ｲ"), Line("ｱ")}));
    files.FailWrite(ScratchFile(std::filesystem::path("/program") / name), 1);
    RecordingFrame failed;
    failed.state.program_folder = "/program";
    failed.state.input_file = u"/program/y.csv";
    EXPECT_EQ(ConvertPriceMaster(failed, files), RunOutcome::kFailed) << name;
    ASSERT_EQ(failed.failures.size(), 1u) << name;
    EXPECT_NE(failed.failures[0].find(name), std::string::npos) << failed.failures[0];
    EXPECT_NE(failed.failures[0].find("ディスクの空き"), std::string::npos) << failed.failures[0];
    EXPECT_NE(failed.failures[0].find(kFilesKept), std::string::npos) << failed.failures[0];
    EXPECT_TRUE(failed.messages.empty()) << name;
    EXPECT_FALSE(failed.running) << name;
    EXPECT_EQ(files.open_files(), 0) << name;
    // None of the three was put in place, and no scratch file is left.
    EXPECT_EQ(files.FileNames(), std::vector<std::filesystem::path>{"/program/y.csv"}) << name;
  }
}

TEST_F(PriceMasterTest, RunsFromTheDispatchTable) {
  Input(Lines({Line("ｱ")}));
  EXPECT_EQ(RunSelectedMode(frame, testing::Disk()), RunOutcome::kCompleted);
  EXPECT_EQ(Out("YAKKA.csv"), Lines({Row("あ", "ｱ")}));
}

}  // namespace
}  // namespace sorubex
