/*
 * Checks the conversion of a DI CSV back into a dictionary, from single fields up to whole runs.
 * The first tests drive the field reader and two text helpers directly; the rest write an input
 * into a scratch folder, run ConvertDiCsv with a recording frame and compare the output bytes, the
 * log, the boxes and the order of the frame calls. The rule they share is that the new dictionary
 * replaces the old one only when the run completes, so a failed, cancelled or refused run leaves
 * the earlier file as it was.
 */
#include "di/di_csv.h"

#include <gtest/gtest.h>

#include "di/di_csv_fields.h"
#include "di/di_text.h"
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

std::u16string U(std::string_view utf8) { return FromUtf8(utf8); }

constexpr char kStartLine[] = "開始：9:05:07 入力ファイルからZORVA_DIC2.htm を作成します．";
constexpr char kFinishLine[] = "終了：9:05:07  入力ファイルからZORVA_DIC2.htm を作成しました．";
constexpr char kSortedStartLine[] = "開始：9:05:07 ZORVA_DICs.csvからZORVA_DICs.htm を作成します．";
constexpr char kSortedFinishLine[] =
    "終了：9:05:07 ZORVA_DICs.csvからZORVA_DICs.htm を作成しました．";
constexpr char kCancelMessage[] = "何らかのエラーが発生しました．";
constexpr char kUserStopMessage[] = "処理を中断しました。以前のファイルはそのまま残っています。";
// The same opening lines are expected whichever file is written, ZORVA_DIC2.htm or ZORVA_DICs.htm.
const std::vector<std::string> kHeader = testing::DictionaryHeaderLines("ZORVA_DIC");

// Every field the reader gives for the bytes, and how its last read ended.
struct Fields {
  std::vector<std::string> fields;
  DiCsvFieldReader::Read last;
};

Fields ReadAll(const std::string& bytes) {
  testing::ScratchFolder dir;
  WriteBytes(dir / "in.csv", bytes);
  IoError error{};
  std::unique_ptr<LineReader> lines = OpenLineReader(testing::Disk(), dir / "in.csv", error);
  DiCsvFieldReader reader(*lines);
  Fields out;
  std::u16string field;
  while (!reader.AtEnd()) {
    out.last = reader.Next(field);
    // On a failed read the fields before it are kept and the read past the end is skipped, so
    // `last` still says kFailed.
    if (out.last != DiCsvFieldReader::Read::kField) return out;
    out.fields.push_back(ToUtf8(field));
  }
  out.last = reader.Next(field);  // a read past the end
  return out;
}

TEST(DiCsvFields, AStreamOfFieldsAcrossLines) {
  using R = DiCsvFieldReader::Read;
  const struct {
    std::string bytes;
    std::vector<std::string> fields;
  } cases[] = {
      {"\"a\",\"b\"\r\n\"c\"\r\n", {"a", "b", "c"}},
      {"\"a,b\",c\r\n", {"a,b", "c"}},     // commas inside double quotes belong to the field
      {"  \"a\"xyz,  b\r\n", {"a", "b"}},  // blanks in front skipped, text after the quote dropped
      {"\r\n\"a\"\r\n\r\n", {"", "a", ""}},  // an empty line is one empty field
      {"\"a\",\r\n", {"a", ""}},             // a comma at the end of a line is followed by a field
      {"\"\",\"\"", {"", ""}},               // no line end after the last line
      {"\"open\r\nb\r\n", {"open", "b"}},    // a line end inside double quotes ends the field
      {"", {}},
  };
  for (const auto& c : cases) {
    const Fields f = ReadAll(c.bytes);
    EXPECT_EQ(f.fields, c.fields) << c.bytes;
    EXPECT_EQ(f.last, R::kNothingLeft) << c.bytes;
  }
  // The first line decodes and yields its field; in the second, 0x82 opens a two-byte character
  // that the double quote, 0x22, cannot finish.
  EXPECT_EQ(ReadAll("\"a\"\r\n\"\x82\"\r\n").last, R::kFailed);  // not CP932
}

TEST(DiCsv, WhatReadsAsANumber) {
  // Blanks around the number, one sign and a point with digits on only one side are accepted;
  // full-width digits are not.
  for (const char* text : {"10000011", "00000001", "1", " 12 ", "-1", "+1.5", "1.", ".5"}) {
    EXPECT_TRUE(ReadsAsNumber(U(text))) << text;
  }
  for (const char* text :
       {"", "ぶどうとう", "(1)かな", "１２３", "1-2", "1.2.3", "-", " ", "12a"}) {
    EXPECT_FALSE(ReadsAsNumber(U(text))) << text;
  }
}

TEST(DiCsv, KeyFieldsLoseTheirParenthesisedHead) {
  EXPECT_EQ(CleanKeyField(U("(1)かな")), U("カナ"));
  // Without a closing parenthesis nothing is cut, yet the kana still turn to katakana; a field
  // with no parenthesis in front, as かな below, comes back unchanged in hiragana.
  EXPECT_EQ(CleanKeyField(U("(かな")), U("(カナ"));
  EXPECT_EQ(CleanKeyField(U("（1）かな")), U("カナ"));
  EXPECT_EQ(CleanKeyField(U("かな")), U("かな"));
  EXPECT_EQ(CleanKeyField(U("")), U(""));
}

// Each test gets its own folder, which serves as the program folder and holds the input, so
// ZORVA_DIC2.htm is written beside ZORVA_DIC.csv. Tests that replace `frame` have to set the state
// again, since the constructor fills it once.
class DiCsvTest : public ::testing::Test {
 protected:
  DiCsvTest() {
    frame.state.program_folder = dir.path();
    frame.state.mode = Mode::kDiCsv;
    frame.state.input_file = FromUtf8((dir / "ZORVA_DIC.csv").string());
    frame.state.input_box_text = frame.state.input_file;
  }
  void Input(const std::string& bytes) { WriteBytes(dir / "ZORVA_DIC.csv", bytes); }
  std::string Output() { return ReadBytes(dir / "ZORVA_DIC2.htm"); }
  std::string Readable() { return Utf8FromCp932(Output()); }
  std::vector<std::string> LastCalls(std::size_t n) const {
    // n must not exceed the number of calls recorded.
    return std::vector<std::string>(frame.calls.end() - static_cast<long>(n), frame.calls.end());
  }

  testing::ScratchFolder dir;
  RecordingFrame frame;
};

TEST_F(DiCsvTest, GoldenFixture) {
  Input(FixtureBytes("dicsv/cases.csv"));
  EXPECT_EQ(ConvertDiCsv(frame, testing::Disk()), RunOutcome::kCompleted);
  EXPECT_EQ(Output(), FixtureBytes("dicsv/cases.expected.htm")) << Readable();
  EXPECT_EQ(frame.log, (std::vector<std::string>{kStartLine, kFinishLine}));
  EXPECT_EQ(frame.messages, std::vector<std::string>{"ZORVA_DIC2.htm を作成しました．"});
}

TEST_F(DiCsvTest, FrameCallsOfACompletedRun) {
  // Two rows: key fields are read within the pass of the line field after them.
  const std::string input = Cp932Lines({"\"か\",\"\",\"1000001100000001A!\",\"1000001101000002B!\"",
                                        "\"き\",\"\",\"1000002100000001CD!\""});
  Input(input);
  frame.state.count_records = true;
  ASSERT_EQ(ConvertDiCsv(frame, testing::Disk()), RunOutcome::kCompleted);
  // Each pass adds the field's length and 2 to the bar: 18 + 2 = 20, then 40, then 19 + 2 more
  // gives 61. Key fields add nothing, so the bar stands short of the 82 bytes of the file until
  // the final SetProgress sets it to the full size.
  const std::string size = std::to_string(input.size());
  EXPECT_EQ(
      frame.calls,
      (std::vector<std::string>{
          "Log " + std::string(kStartLine), "BeginRun " + size, "IsCancelRequested", "PumpEvents",
          "Status PICODE:1000001  1レコード", "SetProgress 20", "IsCancelRequested", "PumpEvents",
          "Status PICODE:1000001  2レコード", "SetProgress 40", "IsCancelRequested", "PumpEvents",
          "Status PICODE:1000002  3レコード", "SetProgress 61", "SetProgress " + size, "FinishRun",
          "Log " + std::string(kFinishLine), "Message ZORVA_DIC2.htm を作成しました．",
          "Status ｽﾃｰﾀｽ"}));
}

TEST_F(DiCsvTest, EmptyFileGivesTheOpeningLinesAndEndsNormally) {
  Input("");
  EXPECT_EQ(ConvertDiCsv(frame, testing::Disk()), RunOutcome::kCompleted);
  // No field is read, so no entry is opened and the closing lines are not written either.
  EXPECT_EQ(Output(), Cp932Lines(kHeader));
  EXPECT_EQ(frame.log, (std::vector<std::string>{kStartLine, kFinishLine}));
  EXPECT_EQ(frame.messages, std::vector<std::string>{"ZORVA_DIC2.htm を作成しました．"});
}

TEST_F(DiCsvTest, OneEmptyLineReachesTheCancelEndAfterTheHeader) {
  Input("\r\n");
  WriteBytes(dir / "ZORVA_DIC2.htm", "old");
  EXPECT_EQ(ConvertDiCsv(frame, testing::Disk()), RunOutcome::kFailed);
  EXPECT_EQ(Output(), "old");  // the new dictionary, its opening lines written, is not kept
  EXPECT_FALSE(std::filesystem::exists(dir / "ZORVA_DIC2.htm.sorubex-new"));
  EXPECT_EQ(frame.log, (std::vector<std::string>{kStartLine, kStopLine}));
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("ZORVA_DIC.csv"), std::string::npos) << frame.failures[0];
  EXPECT_NE(frame.failures[0].find("1 行目"), std::string::npos) << frame.failures[0];
  // No Log call stands between the failure report and the box, unlike the end of a user's stop,
  // where the stop line is logged after AbortRun.
  EXPECT_EQ(LastCalls(4),
            (std::vector<std::string>{"Failure " + frame.failures[0], "AbortRun",
                                      "Message " + std::string(kCancelMessage), "Status ｽﾃｰﾀｽ"}));
}

TEST_F(DiCsvTest, InputEndingAfterKeyFieldsKeepsTheEntriesBefore) {
  Input(Cp932Lines({"\"か\",\"\",\"1000001100000001A!\"", "\"き\",\"\""}));
  EXPECT_EQ(ConvertDiCsv(frame, testing::Disk()), RunOutcome::kFailed);
  // The entries before were written, to a file that is not kept.
  EXPECT_FALSE(std::filesystem::exists(dir / "ZORVA_DIC2.htm"));
  EXPECT_FALSE(std::filesystem::exists(dir / "ZORVA_DIC2.htm.sorubex-new"));
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("2 行目"), std::string::npos) << frame.failures[0];
  EXPECT_EQ(frame.messages, std::vector<std::string>{kCancelMessage});
}

TEST_F(DiCsvTest, ALineFieldTooShortForItsDataIsAFailureNamingItsLine) {
  // A line field is a 7-digit code, a 3-digit tag and 6 more digits, so its data starts at
  // character 17. The 16-character lines have none; 1000001101000001! has just the one needed. Tag
  // 102 is not used, so its 10-character line passes.
  const struct {
    std::vector<std::string> rows;
    bool fails;
  } cases[] = {
      // An item tag fails even before the first entry; a name line only inside an entry.
      {{"\"0000000101000001\""}, true},
      {{"\"0000000100000001\""}, false},
      {{"\"か\",\"\",\"1000001100000001A!\"", "\"1000001100000001\""}, true},
      {{"\"か\",\"\",\"1000001100000001A!\"", "\"1000001101000001!\""}, false},  // 17
      {{"\"か\",\"\",\"1000001100000001A!\"", "\"1000001102\""}, false},         // tag not used
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows.back());
    // A new frame per case, so that failures and messages of the case before do not count; the
    // state set by the fixture is lost with the old one and is filled in again.
    frame = RecordingFrame();
    frame.state.program_folder = dir.path();
    frame.state.mode = Mode::kDiCsv;
    frame.state.input_file = FromUtf8((dir / "ZORVA_DIC.csv").string());
    Input(Cp932Lines(c.rows));
    EXPECT_EQ(ConvertDiCsv(frame, testing::Disk()),
              c.fails ? RunOutcome::kFailed : RunOutcome::kCompleted);
    ASSERT_EQ(frame.failures.size(), c.fails ? 1u : 0u);
    if (c.fails) {
      // The short field is in the last row of each failing case, so the number of rows is the line
      // to be named.
      const std::string where = std::to_string(c.rows.size()) + " 行目";
      EXPECT_NE(frame.failures[0].find(where), std::string::npos) << frame.failures[0];
      EXPECT_NE(frame.failures[0].find("17 文字"), std::string::npos) << frame.failures[0];
      EXPECT_EQ(frame.messages, std::vector<std::string>{kCancelMessage});
    }
  }
}

TEST_F(DiCsvTest, CancelAtPumpNLeavesTheOldDictionary) {
  Input(Cp932Lines({"\"か\",\"\",\"1000001100000001A!\",\"1000001101000002B!\"",
                    "\"き\",\"\",\"1000002100000001C!\""}));
  WriteBytes(dir / "ZORVA_DIC2.htm", "old");
  // Each pass asks for a cancel before it pumps. A stop handled in pump 2 therefore lets the
  // second line field through and is seen at the start of the third pass, before pump 3.
  frame.CancelAtPump(2);
  EXPECT_EQ(ConvertDiCsv(frame, testing::Disk()), RunOutcome::kCancelled);
  EXPECT_EQ(frame.pumps, 2);
  EXPECT_EQ(Output(), "old");
  EXPECT_FALSE(std::filesystem::exists(dir / "ZORVA_DIC2.htm.sorubex-new"));
  EXPECT_EQ(frame.log, (std::vector<std::string>{kStartLine, kUserStopLine}));
  EXPECT_EQ(frame.failures.size(), 0u);
  EXPECT_EQ(LastCalls(5),
            (std::vector<std::string>{"IsCancelRequested", "AbortRun",
                                      "Log 中止：9:05:07 処理を中断しました．",
                                      "Message " + std::string(kUserStopMessage), "Status ｽﾃｰﾀｽ"}));
}

TEST_F(DiCsvTest, CancelDuringTheLastLineFieldIsNotSeen) {
  Input(Cp932Lines({"\"か\",\"\",\"1000001100000001A!\""}));
  // The one line field makes the one pass; a stop handled in its pump comes after the last check,
  // and the run completes.
  frame.CancelAtPump(1);
  EXPECT_EQ(ConvertDiCsv(frame, testing::Disk()), RunOutcome::kCompleted);
  EXPECT_EQ(frame.log, (std::vector<std::string>{kStartLine, kFinishLine}));
}

TEST_F(DiCsvTest, GuardRefusesTheOutputByAnyName) {
  WriteBytes(dir / "ZORVA_DIC2.htm", "old");
  // link.csv resembles no output name, so it is refused only if the guard compares the files
  // themselves and not just their names.
  testing::CreateSecondName(dir / "ZORVA_DIC2.htm", dir / "link.csv");
  const std::string folder = dir.path().string();
  for (const std::string& name :
       {std::string(), std::string("ZORVA_DIC2.htm"), std::string("zorva_dic2.HTM"),
        folder + "/ZORVA_DIC2.htm", folder + "/link.csv"}) {
    SCOPED_TRACE(name);
    // The frame is shared by all the names, so its calls are cleared each turn; a refusal then
    // shows just the start line and the box, with no BeginRun and no status.
    frame.calls.clear();
    frame.state.input_file = FromUtf8(name);
    EXPECT_EQ(ConvertDiCsv(frame, testing::Disk()), RunOutcome::kRefused);
    EXPECT_EQ(frame.calls,
              (std::vector<std::string>{"Log " + std::string(kStartLine),
                                        "Message ファイルを正しく指定してください．"}));
  }
  EXPECT_EQ(Output(), "old");
}

TEST_F(DiCsvTest, MissingInputIsReportedAndNoOutputIsCreated) {
  frame.state.input_file = FromUtf8((dir / "none.csv").string());
  EXPECT_EQ(ConvertDiCsv(frame, testing::Disk()), RunOutcome::kFailed);
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("none.csv"), std::string::npos) << frame.failures[0];
  EXPECT_EQ(frame.messages, std::vector<std::string>{kCancelMessage});
  EXPECT_FALSE(std::filesystem::exists(dir / "ZORVA_DIC2.htm"));
  EXPECT_EQ(frame.status, "ｽﾃｰﾀｽ");
}

TEST_F(DiCsvTest, BytesThatAreNotShiftJisAreReportedWithTheirLine) {
  Input(Cp932Lines({"\"か\",\"\",\"1000001100000001A!\""}) + "\"\xEF\xBB\xBF\xE3\x81\x82\"\r\n");
  EXPECT_EQ(ConvertDiCsv(frame, testing::Disk()), RunOutcome::kFailed);
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("2 行目"), std::string::npos) << frame.failures[0];
  EXPECT_EQ(frame.messages, std::vector<std::string>{kCancelMessage});
}

TEST_F(DiCsvTest, UnwritableOutputIsReported) {
  Input(Cp932Lines({"\"か\",\"\",\"1000001100000001A!\""}));
  std::filesystem::create_directory(dir / "ZORVA_DIC2.htm");
  EXPECT_EQ(ConvertDiCsv(frame, testing::Disk()), RunOutcome::kFailed);
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("ZORVA_DIC2.htm"), std::string::npos) << frame.failures[0];
  EXPECT_EQ(frame.messages, std::vector<std::string>{kCancelMessage});
}

TEST_F(DiCsvTest, OutTypeOneRebuildsTheSortedFilesOfTheProgramFolder) {
  WriteBytes(dir / "ZORVA_DICs.csv", Cp932Lines({"\"か\",\"\",\"1000001100000001A!\""}));
  // In this mode the input name given is not used: the run reads ZORVA_DICs.csv from the program
  // folder and leaves that name in `input_file`, so a caller that needs the old name must restore
  // it.
  frame.state.mode = Mode::kDiText;
  frame.state.input_file = u"DI0001.TXT";
  EXPECT_EQ(ConvertDiCsv(frame, testing::Disk()), RunOutcome::kCompleted);
  EXPECT_EQ(ReadBytes(dir / "ZORVA_DICs.htm"),
            Cp932Lines(Concat(
                {kHeader,
                 {"<dt><B>A</B></dt>", "<key type=\"かな\">か</key>", "<key type=\"かな\"></key>",
                  "<key type=\"かな\">A</key>", "<dd>", "</dd>"},
                 testing::DictionaryFooterLines()})));
  EXPECT_FALSE(std::filesystem::exists(dir / "ZORVA_DIC2.htm"));
  EXPECT_EQ(frame.state.input_file, u"ZORVA_DICs.csv");
  EXPECT_EQ(frame.log, (std::vector<std::string>{kSortedStartLine, kSortedFinishLine}));
  EXPECT_EQ(frame.messages, std::vector<std::string>{"ZORVA_DICs.htm を作成しました．"});
}

// The entries of a dictionary file: the lines between the opening and closing lines, split
// after each "</dd>", without the key lines.
std::vector<std::vector<std::string>> Entries(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string text = Utf8FromCp932(bytes);
  // Each line, the last included, must end in CR LF; `end + 2` steps over it.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  std::vector<std::vector<std::string>> entries(1);
  // i + 3 keeps the last three lines out without a subtraction that could wrap: of 20 lines, index
  // 16 is the last one taken.
  for (std::size_t i = kHeader.size(); i + 3 < lines.size(); ++i) {
    if (lines[i].rfind("<key ", 0) == 0) continue;
    entries.back().push_back(lines[i]);
    if (lines[i] == "</dd>") entries.emplace_back();
  }
  // Each closing dd line opens a fresh entry, so the one left open after the last of them is
  // dropped.
  entries.pop_back();
  return entries;
}

// A row keeps the last name line of its record and what follows it, so the rebuilt entry is the
// written entry from its last headword on; the composition heading breaks the line only in the
// dictionary of the DI text.
std::vector<std::string> AsRebuilt(std::vector<std::string> entry) {
  // Stays 0 when there is no headword, and then nothing is erased; with dt lines at indexes 0 and
  // 1, the entry is kept from 1 on.
  std::size_t last_headword = 0;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    if (entry[i].rfind("<dt>", 0) == 0) last_headword = i;
  }
  entry.erase(entry.begin(), entry.begin() + static_cast<long>(last_headword));
  for (std::string& line : entry) {
    if (line == "<B>【組成】<BR></B>") line = "<B>【組成】</B>";
  }
  return entry;
}

TEST_F(DiCsvTest, RoundTripOfTheDiTextFixtures) {
  for (bool all_items : {false, true}) {
    SCOPED_TRACE(all_items);
    WriteBytes(dir / "DI0001.TXT", FixtureBytes("di/records.txt"));
    frame = RecordingFrame();
    frame.state.program_folder = dir.path();
    frame.state.all_items = all_items;
    frame.state.input_file = FromUtf8((dir / "DI0001.TXT").string());
    // Declining the sort ends the first run with ZORVA_DIC.htm and ZORVA_DIC.csv in place, and
    // that CSV is the input of the second run.
    frame.answers = {false};
    ASSERT_EQ(ConvertDiText(frame, testing::Disk()), RunOutcome::kDeclined);
    frame.state.mode = Mode::kDiCsv;
    frame.state.input_file = FromUtf8((dir / "ZORVA_DIC.csv").string());
    ASSERT_EQ(ConvertDiCsv(frame, testing::Disk()), RunOutcome::kCompleted);
    const auto written = Entries(ReadBytes(dir / "ZORVA_DIC.htm"));
    const auto rebuilt = Entries(Output());
    ASSERT_EQ(written.size(), rebuilt.size());
    // The fixture holds three records; without this count two empty lists would pass as equal.
    ASSERT_EQ(written.size(), 3u);
    for (std::size_t i = 0; i < written.size(); ++i) {
      EXPECT_EQ(AsRebuilt(written[i]), rebuilt[i]) << "entry " << i;
    }
  }
}

}  // namespace
}  // namespace sorubex
