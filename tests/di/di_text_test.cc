/*
 * Drives ConvertDiText over whole runs in a scratch folder with a recording frame and compares
 * files, log, boxes and frame calls. A run turns the DI lines into ZORVA_DIC.htm and
 * ZORVA_DIC.csv, puts both in place and asks whether to sort; it then sorts the rows, writes them
 * and rebuilds ZORVA_DICs.htm from them, and the sorted pair is put in place only once that
 * rebuild completes. The pump number at which a test acts decides the stage it meets: one pump per
 * line handled, then one per comparison, per sorted row and per line field of the rebuild.
 */
#include "di/di_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "test_support.h"
#include "testing/recording_frame.h"
#include "text/utf.h"

namespace sorubex {
namespace {

// The line that ends the log of a run that failed, and of one the user stopped.
constexpr char kStopLine[] = "中止：9:05:07 処理を中止しました．";
constexpr char kUserStopLine[] = "中止：9:05:07 処理を中断しました．";

using testing::Concat;
using testing::Cp932;
using testing::Cp932Lines;
using testing::FixtureBytes;
using testing::ReadBytes;
using testing::Utf8FromCp932;
using testing::WriteBytes;

constexpr char kStartLine[] = "開始：9:05:07 ZORVA_DIC.htm,ZORVA_DIC.csvを作成します．";
constexpr char kFinishLine[] = "終了：9:05:07 ZORVA_DIC.htm,ZORVA_DIC.csvを作成しました．";
constexpr char kSortStartLine[] =
    "開始：9:05:07 ZORVA_DIC.csvをソートしてZORVA_DICs.csvを作成します．";
constexpr char kSortFinishLine[] =
    "終了：9:05:07 ZORVA_DIC.csvをソートしてZORVA_DICs.csvを作成しました．";
// The question as the frame records it, with the call name Ask in front; its three lines are
// parted by CR alone.
constexpr char kQuestion[] =
    "Ask ZORVA_DIC.csv をソート(数秒)して ZORVA_DICs.csv 作成しますか？\r"
    "ソート中はマウスが砂時計になりますのでそのままお待ちください．\r"
    "止めるときは「中断」を押してください．";
constexpr char kHandOffStartLine[] =
    "開始：9:05:07 ZORVA_DICs.csvからZORVA_DICs.htm を作成します．";
constexpr char kHandOffFinishLine[] =
    "終了：9:05:07 ZORVA_DICs.csvからZORVA_DICs.htm を作成しました．";
constexpr char kUserStopMessage[] = "処理を中断しました。以前のファイルはそのまま残っています。";
constexpr char kCancelMessage[] = "何らかのエラーが発生しました．";  // mode 2's failure end
const std::vector<std::string> kHeader = testing::DictionaryHeaderLines("ZORVA_DIC");
// The first line closes the last entry, so a run that opened no entry ends with neither it nor the
// closing lines, just kHeader.
const std::vector<std::string> kFooter = Concat({{"</dd>"}, testing::DictionaryFooterLines()});

// A record of two lines: product name and product code.
std::vector<std::string> Record(const std::string& code, const std::string& name) {
  // Code (7 digits), tag (3), running number (6), then the data and its closing mark: 1000001,
  // 100, 000001, ブドウ錠 and "!".
  return {code + "100000001" + name + "!", code + "101000002Y" + code + "!"};
}

std::string Row(const std::string& code, const std::string& name, const std::string& key) {
  // The name line keeps its "!" in the row, while the line of tag 101 has an ideographic space in
  // its place.
  return "\"" + key + "\",\"\",\"" + code + "100000001" + name + "!\",\"" + code + "101000002Y" +
         code + "　\"";
}

// Three records whose rows sort into the reverse of their input order.
const std::vector<std::string> kThreeRecords =
    Concat({Record("1000001", "ブドウ錠"), Record("1000002", "サンプル錠"),
            Record("1000003", "キャンディ錠")});
// In input order, as ZORVA_DIC.csv has them; each key is the name's katakana in hiragana, without
// 錠.
const std::vector<std::string> kThreeRows = {Row("1000001", "ブドウ錠", "ぶどう"),
                                             Row("1000002", "サンプル錠", "さんぷる"),
                                             Row("1000003", "キャンディ錠", "きゃんでぃ")};

// The constructor gives the input as a full path in both fields; tests that follow the name
// through a run set `input_box_text` to the bare name, since that is the one restored at the end.
class DiTextTest : public ::testing::Test {
 protected:
  DiTextTest() {
    frame.state.program_folder = dir.path();
    frame.state.input_file = FromUtf8((dir / "DI0001.TXT").string());
    frame.state.input_box_text = frame.state.input_file;
  }
  void Input(const std::string& bytes) { WriteBytes(dir / "DI0001.TXT", bytes); }
  void InputLines(const std::vector<std::string>& lines) { Input(Cp932Lines(lines)); }
  std::string Output(const char* name) { return ReadBytes(dir / name); }
  std::string Readable(const char* name) { return Utf8FromCp932(Output(name)); }
  // The names in the folder, sorted: what a run left beside the outputs.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no fixed order. Comparing the whole list also shows up working
    // files left behind.
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::ScratchFolder dir;
  RecordingFrame frame;
};

struct Golden {
  const char* expected;  // fixture prefix
  bool all_items;
};

TEST_F(DiTextTest, GoldenFixturesEndToEnd) {
  // all_items decides which fixture set is expected; each prefix stands for four files, .htm,
  // .csv, _sorted.csv and _sorted.htm.
  for (const Golden& g : {Golden{"di/records.expected", 0}, Golden{"di/records.all.expected", 1}}) {
    SCOPED_TRACE(g.expected);
    // The log and the messages pile up in a frame, so each pass starts with a new one.
    frame = RecordingFrame();
    frame.state.program_folder = dir.path();
    frame.state.input_file = FromUtf8((dir / "DI0001.TXT").string());
    frame.state.input_box_text = u"DI0001.TXT";  // what the file box shows
    frame.state.all_items = g.all_items;
    frame.answers = {true};
    Input(FixtureBytes("di/records.txt"));
    EXPECT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kCompleted);
    const std::string prefix = g.expected;
    EXPECT_EQ(Output("ZORVA_DIC.htm"), FixtureBytes(prefix + ".htm")) << Readable("ZORVA_DIC.htm");
    EXPECT_EQ(Output("ZORVA_DIC.csv"), FixtureBytes(prefix + ".csv")) << Readable("ZORVA_DIC.csv");
    EXPECT_EQ(Output("ZORVA_DICs.csv"), FixtureBytes(prefix + "_sorted.csv"))
        << Readable("ZORVA_DICs.csv");
    EXPECT_EQ(Output("ZORVA_DICs.htm"), FixtureBytes(prefix + "_sorted.htm"))
        << Readable("ZORVA_DICs.htm");
    EXPECT_EQ(frame.log,
              (std::vector<std::string>{kStartLine, kFinishLine, kSortStartLine, kSortFinishLine,
                                        kHandOffStartLine, kHandOffFinishLine}));
    EXPECT_EQ(frame.messages, std::vector<std::string>{"ZORVA_DICs.htm を作成しました．"});
    // The rebuild puts its own name in `input_file`; afterwards the name is taken from the box,
    // DI0001.TXT, and not from the full path given at the start.
    EXPECT_EQ(frame.state.input_file, u"DI0001.TXT");
    EXPECT_EQ(frame.status, "ｽﾃｰﾀｽ");
  }
}

// Index of the first call equal to `call` at or after `from`; calls.size() when there is none.
std::size_t Find(const std::vector<std::string>& calls, const std::string& call,
                 std::size_t from = 0) {
  // `from` must not lie past the end of `calls`.
  return static_cast<std::size_t>(
      std::find(calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end(), call) -
      calls.begin());
}

TEST_F(DiTextTest, FrameCallsOfARunUpToTheSort) {
  // The second line loses its "!" to an ideographic space, which keeps its length; the empty
  // line gives way to the next one within the same pass; the skipped tag still moves the bar.
  const std::vector<std::string> lines = {"1000001100000001A錠!", "1000001101000002X!", "",
                                          "1000001102000003Z!"};
  InputLines(lines);
  // The size is in bytes, 64 here, while the bar counts characters plus 2 per line: 錠 is one
  // character but two bytes, so the first line gives 19 + 2 = 21 and the next 18 + 2 more, 41. The
  // empty line adds nothing. The last SetProgress then sets the bar to 64.
  const std::int64_t size = static_cast<std::int64_t>(Cp932Lines(lines).size());
  frame.state.count_records = true;
  frame.answers = {true};
  ConvertDiText(frame, testing::Disk());
  const std::vector<std::string> expected = {
      "Log " + std::string(kStartLine),
      "BeginRun " + std::to_string(size),
      "IsCancelRequested",
      "PumpEvents",
      "Status PICODE:1000001  1レコード",
      "SetProgress 21",
      "IsCancelRequested",
      "PumpEvents",
      "Status PICODE:1000001  2レコード",
      "SetProgress 41",
      "IsCancelRequested",
      "PumpEvents",
      "Status PICODE:1000001  3レコード",
      "SetProgress 61",
      "SetProgress " + std::to_string(size),
      "FinishRun",
      "Log " + std::string(kFinishLine),
      kQuestion,
      "Log " + std::string(kSortStartLine),
      "BeginRun 1",  // the sort's own frame over the one row
  };
  // The ranges below would run past the recorded calls if the run had ended early, so the length
  // is asserted first.
  ASSERT_GE(frame.calls.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(frame.calls.begin(),
                                     frame.calls.begin() + static_cast<long>(expected.size())),
            expected);
  // After the sort's own FinishRun: its cancel is checked, the one row is written under its own
  // check and pump, then the sort's finish line.
  const std::size_t sort_end = Find(frame.calls, "FinishRun", expected.size());
  ASSERT_LT(sort_end + 6, frame.calls.size());
  EXPECT_EQ(std::vector<std::string>(frame.calls.begin() + static_cast<long>(sort_end) + 1,
                                     frame.calls.begin() + static_cast<long>(sort_end) + 7),
            (std::vector<std::string>{"IsCancelRequested", "IsCancelRequested", "PumpEvents",
                                      "IsCancelRequested", "Log " + std::string(kSortFinishLine),
                                      "Status ｽﾃｰﾀｽ"}));
  // Tag 102 is not used and leaves no field. A錠 holds no kana, so the first key is empty too.
  const std::string sorted =
      Cp932Lines({"\"\",\"\",\"1000001100000001A錠!\",\"1000001101000002X　\""});
  EXPECT_EQ(Output("ZORVA_DICs.csv"), sorted);
  // Then the rebuild of ZORVA_DICs.htm with its own frame: one pass per line field.
  EXPECT_EQ(
      std::vector<std::string>(frame.calls.begin() + static_cast<long>(sort_end) + 7,
                               frame.calls.end()),
      (std::vector<std::string>{
          "Log " + std::string(kHandOffStartLine), "BeginRun " + std::to_string(sorted.size()),
          "IsCancelRequested", "PumpEvents", "Status PICODE:1000001  1レコード", "SetProgress 21",
          "IsCancelRequested", "PumpEvents", "Status PICODE:1000001  2レコード", "SetProgress 41",
          "SetProgress " + std::to_string(sorted.size()), "FinishRun",
          "Log " + std::string(kHandOffFinishLine), "Message ZORVA_DICs.htm を作成しました．",
          "Status ｽﾃｰﾀｽ"}));
}

TEST_F(DiTextTest, StatusCountsLinesAndFollowsTheCheckBox) {
  std::vector<std::string> lines;
  // The added numbers 100000 to 100039 keep six digits, so each line has its data at character 17.
  for (int i = 0; i < 40; ++i) lines.push_back("1000001101" + std::to_string(100000 + i) + "X!");
  lines.push_back("1000002100000001B!");
  lines.push_back("1000002101000002C!");
  InputLines(lines);
  frame.state.count_records = true;
  frame.OnPump(42, [](FormState& s) { s.count_records = false; });  // unticked before the last line
  frame.answers = {false};
  ConvertDiText(frame, testing::Disk());
  const std::vector<std::string> status = frame.CallsStartingWith("Status PICODE:");
  ASSERT_EQ(status.size(), 41u);
  EXPECT_EQ(status[0], "Status PICODE:1000001  1レコード");
  EXPECT_EQ(status[40], "Status PICODE:1000002  41レコード");
  EXPECT_EQ(frame.status, "ｽﾃｰﾀｽ");
}

TEST_F(DiTextTest, AllItemsIsReadOnEveryLine) {
  InputLines({"1000001100000001A!", "1000001211000002X!", "1000001211000003Y!"});
  frame.OnPump(3, [](FormState& s) { s.all_items = true; });  // ticked before the third line
  frame.answers = {false};
  EXPECT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kDeclined);
  EXPECT_EQ(Output("ZORVA_DIC.htm"),
            Cp932Lines(Concat({kHeader,
                               {"<dt><B>A</B></dt>", "<key type=\"かな\"></key>", "<dd>",
                                "<B>【副作用】<BR></B>", "Y <BR>"},
                               kFooter})));
  EXPECT_EQ(Output("ZORVA_DIC.csv"),
            Cp932Lines({"\"\",\"\",\"1000001100000001A!\",\"1000001211000003Y!\""}));
}

TEST_F(DiTextTest, CancelDuringTheReadLeavesTheOldFiles) {
  InputLines(kThreeRecords);
  WriteBytes(dir / "ZORVA_DIC.htm", "old htm");
  WriteBytes(dir / "ZORVA_DIC.csv", "old csv");
  frame.CancelAtPump(4);  // handled before line 4: line 4 is still handled, line 5 never read
  frame.answers = {true};
  EXPECT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kCancelled);
  EXPECT_EQ(Output("ZORVA_DIC.htm"), "old htm");
  EXPECT_EQ(Output("ZORVA_DIC.csv"), "old csv");
  // Exactly these names: the working files of the stopped read are gone too.
  EXPECT_EQ(Names(), (std::vector<std::string>{"DI0001.TXT", "ZORVA_DIC.csv", "ZORVA_DIC.htm"}));
  EXPECT_EQ(frame.pumps, 4);
  EXPECT_EQ(frame.log, (std::vector<std::string>{kStartLine, kUserStopLine}));
  EXPECT_EQ(frame.messages, std::vector<std::string>{kUserStopMessage});
  // The question and FinishRun belong to a read that came to its end.
  EXPECT_EQ(frame.CallsStartingWith("Ask").size(), 0u);
  EXPECT_EQ(frame.CallsStartingWith("FinishRun").size(), 0u);
  const auto& c = frame.calls;
  EXPECT_EQ(std::vector<std::string>(c.end() - 5, c.end()),
            (std::vector<std::string>{"IsCancelRequested", "AbortRun",
                                      "Log 中止：9:05:07 処理を中断しました．",
                                      "Message " + std::string(kUserStopMessage), "Status ｽﾃｰﾀｽ"}));
}

// The first pass's two files are in place before the question; the sorted pair only together,
// once both are complete.
TEST_F(DiTextTest, CancelDuringTheSortKeepsTheOldSortedFiles) {
  InputLines(kThreeRecords);
  WriteBytes(dir / "ZORVA_DICs.csv", "old csv");
  WriteBytes(dir / "ZORVA_DICs.htm", "old");
  // Six read passes, then the sort pumps before each of its three comparisons. A click handled
  // in the first sort pump lets the first comparison through and stops the sort before the
  // second.
  frame.CancelAtPump(7);
  frame.answers = {true};
  EXPECT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kCancelled);
  EXPECT_EQ(frame.pumps, 7);
  // The read had finished before the stop, so its CSV is the new one, though the run as a whole
  // counts as cancelled.
  EXPECT_EQ(Output("ZORVA_DIC.csv"), Cp932Lines(kThreeRows));
  EXPECT_EQ(Output("ZORVA_DICs.csv"), "old csv");
  EXPECT_EQ(Output("ZORVA_DICs.htm"), "old");
  EXPECT_EQ(Names(), (std::vector<std::string>{"DI0001.TXT", "ZORVA_DIC.csv", "ZORVA_DIC.htm",
                                               "ZORVA_DICs.csv", "ZORVA_DICs.htm"}));
  EXPECT_EQ(frame.log,
            (std::vector<std::string>{kStartLine, kFinishLine, kSortStartLine, kUserStopLine}));
  EXPECT_EQ(frame.messages, std::vector<std::string>{kUserStopMessage});
  EXPECT_EQ(frame.status, "ｽﾃｰﾀｽ");
}

TEST_F(DiTextTest, CancelHandledBeforeTheLastComparisonStillEndsAsCancelled) {
  InputLines(kThreeRecords);
  // Six read passes and three comparisons: pump 9 belongs to the last comparison, and no further
  // one asks for a cancel, so the stop has to be found by a check after the sort.
  frame.CancelAtPump(9);
  frame.answers = {true};
  EXPECT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kCancelled);
  EXPECT_EQ(frame.pumps, 9);  // the sort made its last comparison, then was seen cancelled
  EXPECT_FALSE(std::filesystem::exists(dir / "ZORVA_DICs.csv"));
  EXPECT_FALSE(std::filesystem::exists(dir / "ZORVA_DICs.htm"));
  EXPECT_EQ(frame.log,
            (std::vector<std::string>{kStartLine, kFinishLine, kSortStartLine, kUserStopLine}));
  EXPECT_EQ(frame.messages, std::vector<std::string>{kUserStopMessage});
}

// 中断 handled while the sorted rows are written (pumps 10 to 12, after six read passes and three
// comparisons): the row after that pump is the last one written, the check after it stops the
// run before the rebuild, and the earlier sorted pair stays.
TEST_F(DiTextTest, CancelWhileTheSortedRowsAreWrittenLeavesTheEarlierSortedFiles) {
  // Pump 12 belongs to the last of the three rows. No row is left to ask after it, so only the
  // check behind the rows keeps the run from logging the start of the rebuild.
  for (int pump = 10; pump <= 12; ++pump) {
    SCOPED_TRACE(pump);
    // The input and the old files are written anew each turn, and a frame of its own takes the
    // fixture's state, so no turn sees the calls of another.
    InputLines(kThreeRecords);
    WriteBytes(dir / "ZORVA_DICs.csv", "old csv");
    WriteBytes(dir / "ZORVA_DICs.htm", "old");
    RecordingFrame cancelled;
    cancelled.state = frame.state;
    cancelled.CancelAtPump(pump);
    cancelled.answers = {true};
    EXPECT_EQ(ConvertDiText(cancelled, testing::Disk()), RunOutcome::kCancelled);
    // No pump follows the one that took the click.
    EXPECT_EQ(cancelled.pumps, pump);
    EXPECT_EQ(Output("ZORVA_DICs.csv"), "old csv");
    EXPECT_EQ(Output("ZORVA_DICs.htm"), "old");
    EXPECT_EQ(Names(), (std::vector<std::string>{"DI0001.TXT", "ZORVA_DIC.csv", "ZORVA_DIC.htm",
                                                 "ZORVA_DICs.csv", "ZORVA_DICs.htm"}));
    EXPECT_EQ(cancelled.log,
              (std::vector<std::string>{kStartLine, kFinishLine, kSortStartLine, kUserStopLine}));
    EXPECT_EQ(cancelled.messages, std::vector<std::string>{kUserStopMessage});
    const auto& c = cancelled.calls;
    EXPECT_EQ(std::vector<std::string>(c.end() - 5, c.end()),
              (std::vector<std::string>{
                  "IsCancelRequested", "AbortRun", "Log 中止：9:05:07 処理を中断しました．",
                  "Message " + std::string(kUserStopMessage), "Status ｽﾃｰﾀｽ"}));
  }
}

// Declining the sort ends the run normally after the first pass: no box, no sort's start line.
TEST_F(DiTextTest, DecliningTheSortKeepsTheFirstTwoFilesAndTheOldSortedOnes) {
  InputLines(kThreeRecords);
  WriteBytes(dir / "ZORVA_DICs.csv", "old");
  frame.answers = {false};
  EXPECT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kDeclined);
  EXPECT_EQ(Output("ZORVA_DIC.csv"), Cp932Lines(kThreeRows));
  EXPECT_EQ(Output("ZORVA_DICs.csv"), "old");
  EXPECT_EQ(frame.log, (std::vector<std::string>{kStartLine, kFinishLine}));
  const auto& c = frame.calls;
  EXPECT_EQ(
      std::vector<std::string>(c.end() - 3, c.end()),
      (std::vector<std::string>{"Log " + std::string(kFinishLine), kQuestion, "Status ｽﾃｰﾀｽ"}));
  EXPECT_TRUE(frame.messages.empty());
  EXPECT_EQ(frame.pumps, 6);  // no sort ran
}

TEST_F(DiTextTest, GuardRefusesNamesOfTheOutputs) {
  InputLines(kThreeRecords);
  WriteBytes(dir / "ZORVA_DIC.csv", "old csv");
  WriteBytes(dir / "ZORVA_DIC.htm", "old htm");
  WriteBytes(dir / "ZORVA_DICs.csv", "old sorted");
  // link.txt is a second name of an output, so the guard cannot find it by comparing names.
  testing::CreateSecondName(dir / "ZORVA_DIC.csv", dir / "link.txt");
  const std::string folder = dir.path().string();
  // Case and width do not matter: zorva_dic.CSV and the full-width form name the same output.
  // ZORVA_DICs.csv is refused as well, though the run would write it only after the question.
  for (const std::string& name :
       {std::string(), std::string("ZORVA_DIC.htm"), std::string("zorva_dic.CSV"),
        std::string("ＺＯＲＶＡ＿ＤＩＣ.csv"), folder + "/ZORVA_DIC.csv",
        folder + "/./ZORVA_DIC.htm", folder + "/link.txt", folder + "/ZORVA_DICs.csv"}) {
    SCOPED_TRACE(name);
    frame = RecordingFrame();
    frame.state.program_folder = dir.path();
    frame.state.input_file = FromUtf8(name);
    EXPECT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kRefused);
    EXPECT_EQ(frame.calls,
              (std::vector<std::string>{"Log " + std::string(kStartLine),
                                        "Message 入力ファイルを正しく指定してください．"}));
  }
  EXPECT_EQ(Output("ZORVA_DIC.csv"), "old csv");
  EXPECT_EQ(Output("ZORVA_DIC.htm"), "old htm");
  EXPECT_EQ(Output("ZORVA_DICs.csv"), "old sorted");
}

TEST_F(DiTextTest, AFullPathEndingInAnOutputNameElsewhereIsAnInput) {
  std::filesystem::create_directory(dir / "data");
  // The name equals an output's, but the file lies in another folder. The outputs go to the
  // program folder, so this input is not overwritten.
  WriteBytes(dir / "data" / "ZORVA_DIC.csv", Cp932Lines(kThreeRecords));
  frame.state.input_file = FromUtf8((dir / "data" / "ZORVA_DIC.csv").string());
  frame.answers = {false};
  EXPECT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kDeclined);
  EXPECT_EQ(Output("ZORVA_DIC.csv"), Cp932Lines(kThreeRows));
}

TEST_F(DiTextTest, MissingInputIsNamedAndNoOutputIsTouched) {
  WriteBytes(dir / "ZORVA_DIC.htm", "old");
  frame.state.input_file = u"no_such_DI.TXT";
  EXPECT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kFailed);
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("no_such_DI.TXT"), std::string::npos) << frame.failures[0];
  EXPECT_NE(frame.failures[0].find("ありません"), std::string::npos) << frame.failures[0];
  // The missing input is found before BeginRun and before an output is put in place, so the old
  // file stays and no CSV appears.
  EXPECT_EQ(Output("ZORVA_DIC.htm"), "old");
  EXPECT_FALSE(std::filesystem::exists(dir / "ZORVA_DIC.csv"));
  EXPECT_TRUE(frame.CallsStartingWith("BeginRun").empty());
  EXPECT_EQ(frame.log, (std::vector<std::string>{kStartLine, kStopLine}));
  EXPECT_EQ(frame.status, "ｽﾃｰﾀｽ");
}

TEST_F(DiTextTest, BytesThatAreNotShiftJisEndTheRunNamingTheLine) {
  Input(Cp932Lines(Record("1000001", "A")) + "1000001111000003\xEF\xBB\xBF\xE3\x81\x82!\r\n");
  frame.answers = {true};
  EXPECT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kFailed);
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("DI0001.TXT"), std::string::npos) << frame.failures[0];
  EXPECT_NE(frame.failures[0].find("3 行目"), std::string::npos) << frame.failures[0];
  EXPECT_EQ(frame.CallsStartingWith("AbortRun").size(), 1u);
  EXPECT_EQ(frame.CallsStartingWith("Ask").size(), 0u);
  EXPECT_EQ(frame.log, (std::vector<std::string>{kStartLine, kStopLine}));
}

TEST_F(DiTextTest, UnwritableOutputIsNamed) {
  InputLines(kThreeRecords);
  // A folder under the output's name cannot be written as a file, whatever the access rights; the
  // run fails on it before BeginRun.
  std::filesystem::create_directory(dir / "ZORVA_DIC.csv");
  EXPECT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kFailed);
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("ZORVA_DIC.csv"), std::string::npos) << frame.failures[0];
  EXPECT_TRUE(frame.CallsStartingWith("BeginRun").empty());
}

TEST_F(DiTextTest, EmptyInputEndsInTheRebuildOfItsOneEmptySortedRow) {
  Input("");
  frame.state.input_box_text = u"DI0001.TXT";
  frame.answers = {true};
  // The empty row is an empty line of ZORVA_DICs.csv: its rebuild finds a key field and then
  // nothing, and ends through its cancel end after the opening lines. The sorted pair, put in
  // place only together once the rebuild completes, is never put in place.
  EXPECT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kFailed);
  // No record means no entry: the opening lines alone, and an empty CSV. The sort is still asked
  // for and run.
  EXPECT_EQ(Output("ZORVA_DIC.htm"), Cp932Lines(kHeader));
  EXPECT_EQ(Output("ZORVA_DIC.csv"), "");
  EXPECT_EQ(Names(), (std::vector<std::string>{"DI0001.TXT", "ZORVA_DIC.csv", "ZORVA_DIC.htm"}));
  EXPECT_EQ(frame.log, (std::vector<std::string>{kStartLine, kFinishLine, kSortStartLine,
                                                 kSortFinishLine, kHandOffStartLine, kStopLine}));
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("ZORVA_DICs.csv"), std::string::npos) << frame.failures[0];
  EXPECT_EQ(frame.messages, std::vector<std::string>{kCancelMessage});
  // The name is restored after a failed rebuild too.
  EXPECT_EQ(frame.state.input_file, u"DI0001.TXT");
}

TEST_F(DiTextTest, CancelDuringTheRebuildStillRestoresTheInputName) {
  InputLines(kThreeRecords);
  frame.state.input_box_text = u"DI0001.TXT";
  std::u16string during;
  // Six read passes, three sort comparisons, three rows written, then the rebuild's passes.
  frame.OnPump(14, [&](FormState& s) {
    during = s.input_file;
    s.cancel_requested = true;
  });
  frame.answers = {true};
  EXPECT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kCancelled);
  EXPECT_EQ(during, u"ZORVA_DICs.csv");
  EXPECT_EQ(frame.state.input_file, u"DI0001.TXT");
  ASSERT_GE(frame.log.size(), 2u);
  EXPECT_EQ(frame.log[frame.log.size() - 2], kHandOffStartLine);
  EXPECT_EQ(frame.log.back(), kUserStopLine);
  EXPECT_EQ(frame.messages, std::vector<std::string>{kUserStopMessage});
  // All sorted rows had been written by then, but without a complete ZORVA_DICs.htm neither of the
  // pair is put in place.
  EXPECT_EQ(Names(), (std::vector<std::string>{"DI0001.TXT", "ZORVA_DIC.csv", "ZORVA_DIC.htm"}));
}

TEST_F(DiTextTest, TheRebuildAtTheEndIgnoresAModeChosenDuringTheRun) {
  InputLines(kThreeRecords);
  // ConvertDiCsv picks its files by `mode`: with kDiCsv it would write ZORVA_DIC2.htm. The change
  // comes during the read, well before the rebuild, which must still make the sorted pair.
  frame.OnPump(2, [](FormState& s) { s.mode = Mode::kDiCsv; });
  frame.answers = {true};
  EXPECT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kCompleted);
  EXPECT_TRUE(std::filesystem::exists(dir / "ZORVA_DICs.htm"));
  EXPECT_FALSE(std::filesystem::exists(dir / "ZORVA_DIC2.htm"));
  EXPECT_EQ(frame.log.back(), kHandOffFinishLine);
}

TEST_F(DiTextTest, AUsedTagLineShorterThan17CharactersHasEmptyData) {
  // The second line is 10 characters, code and tag alone. Tag 117 is used, so its heading is
  // written with empty data, and the row keeps the line as it stands.
  InputLines({"1000001100000001A!", "1000001117"});
  frame.answers = {false};
  EXPECT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kDeclined);
  EXPECT_EQ(Output("ZORVA_DIC.htm"),
            Cp932Lines(Concat({kHeader,
                               {"<dt><B>A</B></dt>", "<key type=\"かな\"></key>", "<dd>",
                                "<B>【貯法】</B>", " <BR>"},
                               kFooter})));
  EXPECT_EQ(Output("ZORVA_DIC.csv"),
            Cp932Lines({"\"\",\"\",\"1000001100000001A!\",\"1000001117\""}));
}

TEST_F(DiTextTest, RecordsOfTheLeadingCodeOnlyAreKeptForTheSortAlone) {
  InputLines({"0000000100000001ダミー!", "0000000101000002X!"});
  frame.answers = {true};
  ConvertDiText(frame, testing::Disk());
  // Records of code 0000000 reach neither of the first two files. The sorted CSV has their row all
  // the same, so the sort works from the rows kept by the read and not from ZORVA_DIC.csv, which
  // is empty.
  EXPECT_EQ(Output("ZORVA_DIC.htm"), Cp932Lines(kHeader));
  EXPECT_EQ(Output("ZORVA_DIC.csv"), "");
  EXPECT_EQ(Output("ZORVA_DICs.csv"),
            Cp932Lines({"\"だみー\",\"\",\"0000000100000001ダミー!\",\"0000000101000002X　\""}));
}

TEST_F(DiTextTest, ARecordWithoutANameLineFollowsThePreviousEntryAndExtendsItsRow) {
  // The second code has no line of tag 100. The change of code closes the entry and ends the row,
  // but without a name line no new headword or row is begun: the item follows the closed entry,
  // and the second row is the first with the new field added.
  InputLines({"1000001100000001A!", "1000002101000002X!"});
  frame.answers = {false};
  ConvertDiText(frame, testing::Disk());
  EXPECT_EQ(Output("ZORVA_DIC.htm"),
            Cp932Lines(Concat({kHeader,
                               {"<dt><B>A</B></dt>", "<key type=\"かな\"></key>", "<dd>", "</dd>",
                                "<B>【YJコード】</B>", "X <BR>"},
                               kFooter})));
  EXPECT_EQ(Output("ZORVA_DIC.csv"),
            Cp932Lines({"\"\",\"\",\"1000001100000001A!\"",
                        "\"\",\"\",\"1000001100000001A!\",\"1000002101000002X　\""}));
}

TEST_F(DiTextTest, MoreRecordsThanAFixedArrayWouldHold) {
  constexpr int kRecords = 40000;
  std::string input;
  for (int i = 0; i < kRecords; ++i) {
    // Codes run from 1000000 to 1039999, so they keep seven digits and each line is 18 characters
    // plus CR LF.
    input += std::to_string(1000000 + i) + "100000001A!\r\n" + std::to_string(1000000 + i) +
             "101000002B!\r\n";
  }
  Input(input);
  frame.state.count_records = true;
  frame.answers = {false};
  EXPECT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kDeclined);
  const std::string csv = Output("ZORVA_DIC.csv");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), kRecords);
  EXPECT_EQ(frame.CallsStartingWith("Status PICODE:").back(),
            "Status PICODE:1039999  80000レコード");
  // The last SetProgress is the one to the file's size, so the one before it belongs to the last
  // line: 80000 lines at 20 each give 1600000.
  EXPECT_EQ(frame.CallsStartingWith("SetProgress").rbegin()[1], "SetProgress 1600000");
}

}  // namespace
}  // namespace sorubex
