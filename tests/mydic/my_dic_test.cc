/*
 * Checks the conversion of the dictionary MY_DICs.csv into MY_DICs.htm at three depths. Whole runs
 * write CP932 bytes into a scratch folder, call ConvertMyDic, then compare the output file and
 * what the RecordingFrame collected: calls, log, messages, failures and status. Below that, the
 * line clean-up is compared on random lines with a plain step-by-step version of itself. Last,
 * WriteMyDicEntry is fed rows directly to check its encoding, its reuse of scratch buffers and the
 * line number it reports for a character CP932 lacks.
 */
#include "mydic/my_dic.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "test_support.h"
#include "testing/recording_frame.h"
#include "text/text_compare.h"
#include "text/utf.h"

namespace sorubex {
namespace {

// The line that ends the log of a run that failed, and of one the user stopped.
constexpr char kStopLine[] = "中止：9:05:07 処理を中止しました．";
// Differs from kStopLine only in 中断 against 中止. Tests compare the whole log, so a cancelled run
// that logged the failure wording would not pass.
constexpr char kUserStopLine[] = "中止：9:05:07 処理を中断しました．";

using testing::Cp932;
using testing::Cp932Lines;
using testing::FixtureBytes;
using testing::ReadBytes;
using testing::Utf8FromCp932;
using testing::WriteBytes;

const std::vector<std::string> kHeader = testing::DictionaryHeaderLines("MY_DIC");
const std::vector<std::string> kFooter = testing::DictionaryFooterLines();
constexpr char kStartLine[] = "開始：9:05:07 MY_DICs.csvからMY_DICs.htmを作成します．";
constexpr char kFinishLine[] = "終了：9:05:07 MY_DICs.csvからMY_DICs.htmを作成しました．";

// Points the program folder at a scratch folder, where ConvertMyDic finds its input and puts its
// output. GoogleTest builds a new fixture for each test, so no file or recorded call carries over
// from one test to the next.
class MyDicTest : public ::testing::Test {
 protected:
  MyDicTest() { frame.state.program_folder = dir.path(); }
  // Takes raw bytes, not text: a caller with Japanese in its input encodes it with Cp932 first,
  // and one test passes UTF-8 on purpose.
  void Input(const std::string& bytes) { WriteBytes(dir / "MY_DICs.csv", bytes); }
  std::string Output() { return Utf8FromCp932(ReadBytes(dir / "MY_DICs.htm")); }

  testing::ScratchFolder dir;
  RecordingFrame frame;
};

// The lines expected for a row made by Lines. The fourth field is both headword and first key,
// then come fields one to three as keys, then the fifth as definition: "1" gives <dt>1</dt>, keys
// 1, a, b, c and the text d1.
std::vector<std::string> Entry(const std::string& n) {
  return {"<dt>" + n + "</dt>",
          "<key type=\"かな\">" + n + "</key>",
          "<key type=\"かな\">a</key>",
          "<key type=\"かな\">b</key>",
          "<key type=\"かな\">c</key>",
          "<dd>",
          "d" + n,
          "</dd>"};
}

// Rows are numbered from 1 at each call, so Lines(2) followed by Lines(1) holds headword 1 twice.
// Fields are quoted because a bare comma does not separate fields.
std::string Lines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i)
    s += "\"a\",\"b\",\"c\",\"" + std::to_string(i) + "\",\"d" + std::to_string(i) + "\"\r\n";
  return s;
}

// The whole output file as bytes, for an input of Lines(entries). With no entries the footer
// follows the header directly.
std::string Expected(int entries, bool footer) {
  std::vector<std::string> lines = kHeader;
  for (int i = 1; i <= entries; ++i) {
    for (const std::string& l : Entry(std::to_string(i))) lines.push_back(l);
  }
  if (footer) lines.insert(lines.end(), kFooter.begin(), kFooter.end());
  return Cp932Lines(lines);
}

// Both inputs go through the same folder and frame, so the second run also has to replace the
// output of the first. Files are compared as bytes; Output only makes a mismatch readable.
TEST_F(MyDicTest, GoldenFixtures) {
  for (const char* name : {"example", "cases"}) {
    Input(FixtureBytes(std::string("mydic/") + name + ".csv"));
    EXPECT_EQ(ConvertMyDic(frame, testing::Disk()), RunOutcome::kCompleted);
    EXPECT_EQ(ReadBytes(dir / "MY_DICs.htm"),
              FixtureBytes(std::string("mydic/") + name + ".expected.htm"))
        << Output();
  }
  EXPECT_TRUE(frame.messages.empty());  // a completed run of this mode shows no message
}

// Two rows give two pumps but three cancel checks, the last one after the final row. BeginRun gets
// the size in bytes, 22 + 15 = 37, while progress counts characters and stops at 20. The second
// row, "a,b,c,d", adds 7 + 2 = 9 although no line end follows it.
TEST_F(MyDicTest, FrameCallsOfACompletedRun) {
  const std::string input = Cp932("\"a\",\"b\",\"c\",\"見出し\"\r\n") + "\"a\",\"b\",\"c\",\"d\"";
  Input(input);
  // A chosen input file does not matter to this mode: the run still reads MY_DICs.csv and leaves
  // the choice in the state as it was.
  frame.state.input_file = u"chosen.txt";
  frame.state.all_items = true;
  ASSERT_EQ(ConvertMyDic(frame, testing::Disk()), RunOutcome::kCompleted);
  // Progress counts the cleaned line's characters plus two: "a,b,c,見出し" is 9.
  EXPECT_EQ(frame.calls,
            (std::vector<std::string>{
                "Log " + std::string(kStartLine), "BeginRun " + std::to_string(input.size()),
                "IsCancelRequested", "PumpEvents", "SetProgress 11", "IsCancelRequested",
                "PumpEvents", "SetProgress 20", "IsCancelRequested", "FinishRun",
                "Log " + std::string(kFinishLine), "Status ｽﾃｰﾀｽ"}));
  EXPECT_EQ(frame.state.input_file, u"chosen.txt");
}

TEST_F(MyDicTest, EmptyInputGivesTheBareFrame) {
  Input("");
  EXPECT_EQ(ConvertMyDic(frame, testing::Disk()), RunOutcome::kCompleted);
  EXPECT_EQ(ReadBytes(dir / "MY_DICs.htm"), Expected(0, true));
  EXPECT_EQ(frame.log, (std::vector<std::string>{kStartLine, kFinishLine}));
  EXPECT_TRUE(frame.messages.empty());
}

// An empty line has fewer than four fields too, but it must be passed over before that count can
// fail the run.
TEST_F(MyDicTest, EmptyLinesAreSkipped) {
  Input("\r\n" + Lines(1) + "\r\n");
  EXPECT_EQ(ConvertMyDic(frame, testing::Disk()), RunOutcome::kCompleted);
  EXPECT_EQ(ReadBytes(dir / "MY_DICs.htm"), Expected(1, true));
}

TEST_F(MyDicTest, CancelAfterLineNLeavesTheOldDictionary) {
  Input(Lines(5));
  WriteBytes(dir / "MY_DICs.htm", "old");
  frame.CancelAtPump(3);  // handled before line 3: line 3 is still written, line 4 never read
  EXPECT_EQ(ConvertMyDic(frame, testing::Disk()), RunOutcome::kCancelled);
  EXPECT_EQ(ReadBytes(dir / "MY_DICs.htm"), "old");
  EXPECT_FALSE(std::filesystem::exists(dir / "MY_DICs.htm.sorubex-new"));
  EXPECT_EQ(frame.log, (std::vector<std::string>{kStartLine, kUserStopLine}));
  EXPECT_EQ(frame.messages,
            std::vector<std::string>{"処理を中断しました。以前のファイルはそのまま残っています。"});
  EXPECT_EQ(frame.status, "ｽﾃｰﾀｽ");
  EXPECT_EQ(frame.CallsStartingWith("AbortRun").size(), 1u);
  EXPECT_TRUE(frame.CallsStartingWith("FinishRun").empty());
  // Exactly three pumps for five rows shows that the loop stopped at the cancel and did not run on
  // to the end of the input.
  EXPECT_EQ(frame.pumps, 3);
}

// The pass has ended when the cancel is seen, yet the user asked to stop: the new file is not put
// in place, and no finish line is logged.
TEST_F(MyDicTest, CancelDuringTheLastPumpEndsAsCancelledWithTheOldDictionary) {
  Input(Lines(2));
  WriteBytes(dir / "MY_DICs.htm", "old");
  frame.CancelAtPump(2);
  EXPECT_EQ(ConvertMyDic(frame, testing::Disk()), RunOutcome::kCancelled);
  EXPECT_EQ(frame.pumps, 2);
  EXPECT_EQ(ReadBytes(dir / "MY_DICs.htm"), "old");
  EXPECT_FALSE(std::filesystem::exists(dir / "MY_DICs.htm.sorubex-new"));
  EXPECT_EQ(frame.log, (std::vector<std::string>{kStartLine, kUserStopLine}));
  EXPECT_EQ(frame.messages,
            std::vector<std::string>{"処理を中断しました。以前のファイルはそのまま残っています。"});
  const auto& c = frame.calls;
  // Fixes the order of the ending: the run is aborted before anything is logged or shown, and the
  // status text is reset last. Stepping back five is valid because two rows record more calls than
  // that.
  EXPECT_EQ(
      std::vector<std::string>(c.end() - 5, c.end()),
      (std::vector<std::string>{
          "IsCancelRequested", "AbortRun", "Log 中止：9:05:07 処理を中断しました．",
          "Message 処理を中断しました。以前のファイルはそのまま残っています。", "Status ｽﾃｰﾀｽ"}));
}

// The input is looked for before BeginRun, so there is no run to abort, yet the status text is
// still reset.
TEST_F(MyDicTest, MissingInputIsNamedAndTheOldOutputStays) {
  WriteBytes(dir / "MY_DICs.htm", "old");
  EXPECT_EQ(ConvertMyDic(frame, testing::Disk()), RunOutcome::kFailed);
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("MY_DICs.csv"), std::string::npos) << frame.failures[0];
  EXPECT_NE(frame.failures[0].find("ありません"), std::string::npos) << frame.failures[0];
  EXPECT_EQ(ReadBytes(dir / "MY_DICs.htm"), "old");
  EXPECT_TRUE(frame.CallsStartingWith("BeginRun").empty());
  EXPECT_EQ(frame.status, "ｽﾃｰﾀｽ");
}

TEST_F(MyDicTest, LineWithFewerThanFourFieldsEndsTheRunNamingIt) {
  Input(Lines(2) + "a,b,c,d\r\n" + Lines(1));  // unquoted: one field
  WriteBytes(dir / "MY_DICs.htm", "old");
  EXPECT_EQ(ConvertMyDic(frame, testing::Disk()), RunOutcome::kFailed);
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("3 行目"), std::string::npos) << frame.failures[0];
  EXPECT_NE(frame.failures[0].find("1 つ"), std::string::npos) << frame.failures[0];
  EXPECT_NE(frame.failures[0].find("以前のファイルはそのまま残っています。"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir / "MY_DICs.htm"), "old");  // the two entries before are not kept
  EXPECT_FALSE(std::filesystem::exists(dir / "MY_DICs.htm.sorubex-new"));
  EXPECT_EQ(frame.log, (std::vector<std::string>{kStartLine, kStopLine}));
  EXPECT_EQ(frame.CallsStartingWith("AbortRun").size(), 1u);
}

// The good first row shows that lines are counted up to the bad one. The message must give a byte
// offset, but its value is not checked here.
TEST_F(MyDicTest, BytesThatAreNotShiftJisEndTheRunNamingLineAndOffset) {
  Input(Lines(1) + "\"\xEF\xBB\xBF\xE3\x81\x82\",\"b\",\"c\",\"d\"\r\n");  // UTF-8
  EXPECT_EQ(ConvertMyDic(frame, testing::Disk()), RunOutcome::kFailed);
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("MY_DICs.csv"), std::string::npos);
  EXPECT_NE(frame.failures[0].find("2 行目"), std::string::npos) << frame.failures[0];
  EXPECT_NE(frame.failures[0].find("バイト目"), std::string::npos) << frame.failures[0];
}

TEST_F(MyDicTest, UnwritableOutputIsNamedAndNeverReportedAsDone) {
  Input(Lines(1));
  // A folder under the output's name makes the output impossible to put in place. The start line
  // is already logged by then, so the log must end with the stop line.
  std::filesystem::create_directory(dir / "MY_DICs.htm");
  EXPECT_EQ(ConvertMyDic(frame, testing::Disk()), RunOutcome::kFailed);
  ASSERT_EQ(frame.failures.size(), 1u);
  EXPECT_NE(frame.failures[0].find("MY_DICs.htm"), std::string::npos) << frame.failures[0];
  EXPECT_NE(frame.failures[0].find("フォルダー"), std::string::npos) << frame.failures[0];
  EXPECT_TRUE(std::filesystem::is_directory(dir / "MY_DICs.htm"));
  EXPECT_EQ(frame.log, (std::vector<std::string>{kStartLine, kStopLine}));
}

}  // namespace
}  // namespace sorubex

namespace sorubex {
namespace {

// The line clean-up in one scan must give what its four replacements give one after another.
TEST(MyDicCleanUp, SameAsTheFourReplacementsInTurn) {
  // The reference version. Separators are hidden as "\" while the other commas become backslashes,
  // then restored, and the quotes go last: "a","b,c" becomes "a"\"b,c", "a"\"b\c", "a","b\c" and
  // finally a,b\c. Removing quotes earlier would make separators and commas inside a field look
  // the same.
  auto stepwise = [](std::u16string s) {
    TextReplaceAllInPlace(s, u"\",\"", u"\"\\\"");
    TextReplaceAllInPlace(s, u"，", u"\\");
    TextReplaceAllInPlace(s, u"\"\\\"", u"\",\"");
    TextReplaceAllInPlace(s, u"\"", u"");
    return s;
  };
  // Quote, comma, backslash and exclamation mark stand here in both widths, since text matching
  // can treat the two widths as equal.
  const std::u16string alphabet = u"\"＂,，\\＼!！aあｶﾞ ";
  // A fixed seed and plain remainders, with no library distribution, give the same lines on every
  // platform, so a failing round can be repeated.
  std::mt19937 rng(17);
  std::u16string cleaned = u"left over";  // the buffers are reused: what they held must not count
  std::vector<std::u16string_view> fields = {u"old"};
  for (int round = 0; round < 20000; ++round) {
    std::u16string line;
    // Lengths run from 0 to 11, so empty lines are covered.
    for (int k = static_cast<int>(rng() % 12); k > 0; --k)
      line += alphabet[rng() % alphabet.size()];
    CleanMyDicLine(line, cleaned, fields);
    ASSERT_EQ(cleaned, stepwise(line)) << ToUtf8(line);
    std::vector<std::u16string_view> split;
    // Splits at each comma and keeps empty fields: a,,b gives a, an empty field and b. The pass
    // that finds no comma takes the rest and ends the loop, so an empty line gives one empty
    // field.
    for (std::size_t start = 0, comma = 0; comma != std::u16string::npos; start = comma + 1) {
      comma = cleaned.find(u',', start);
      split.push_back(std::u16string_view(cleaned).substr(start, comma - start));
    }
    ASSERT_EQ(fields, split) << ToUtf8(line);
    // The fields are views into cleaned, not copies. They must be checked before
    // CleanMyDicDefinition below overwrites that buffer.
    ASSERT_TRUE(fields.front().data() == cleaned.data()) << ToUtf8(line);
    // The definition rule, applied to the raw line: a\b!c becomes a，b<BR>c. Since the clean-up
    // turns a comma inside a field into a backslash, such a comma reaches the dictionary
    // full-width.
    std::u16string definition = TextReplaceAll(line, u"\\", u"，");
    TextReplaceAllInPlace(definition, u"!", u"<BR>");
    CleanMyDicDefinition(line, cleaned);
    ASSERT_EQ(cleaned, definition) << ToUtf8(line);
  }
}

}  // namespace
}  // namespace sorubex

namespace sorubex {
namespace {

// The entries of each row of UTF-8 fields in turn, as WriteMyDicEntry writes them.
testing::WrittenFile WriteEntries(const std::vector<std::vector<std::string>>& rows) {
  // One scratch serves all rows, so anything left over from a longer row would show up in the next
  // entry.
  return testing::WriteFile([&](LineWriter& file) {
    MyDicEntryScratch scratch;
    for (const std::vector<std::string>& row : rows) {
      std::vector<std::u16string> text;
      for (const std::string& field : row) text.push_back(FromUtf8(field));
      // The views are taken only once text is complete; a growing vector moves its strings and
      // would leave earlier views dangling.
      const std::vector<std::u16string_view> fields(text.begin(), text.end());
      WriteMyDicEntry(file, fields, scratch);
    }
  });
}

std::string Repeated(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Lines that hold fields encoded once come out as each line encoded on its own would: kana the
// code page lacks spelled out, empty fields, fields reused from a longer entry before, a key
// line longer than the writer's buffer, and keys so long that they are written as text.
TEST(MyDicEntry, LinesFromFieldsEncodedOnce) {
  const std::string long_key(70000, 'k');
  // The rows have six, five and four fields: each field after the fourth gets its own <dd> block,
  // an empty one still gives an empty line, and with four fields there is no block. The 40000 ヷ
  // come out as 80000 characters, because each is spelled ワ゛.
  const testing::WrittenFile written = WriteEntries({
      {"ゔぁ", "ヷイン", "wine", "葡萄酒ヸ", "説明!次", "二つ目\\です"},
      {"", "", "", "", ""},
      {"a", "b", "c", "d"},
      {Repeated("ヷ", 40000), "ｶ", "x", "名"},
      {long_key, "ｶ", "x", "名"},
  });
  EXPECT_FALSE(written.error);
  EXPECT_EQ(written.bytes, Cp932Lines({
                               "<dt>葡萄酒ヰ゛</dt>",
                               "<key type=\"かな\">葡萄酒ヰ゛</key>",
                               "<key type=\"かな\">ヴぁ</key>",
                               "<key type=\"かな\">ワ゛イン</key>",
                               "<key type=\"かな\">wine</key>",
                               "<dd>",
                               "説明<BR>次",
                               "</dd>",
                               "<dd>",
                               "二つ目，です",
                               "</dd>",
                               "<dt></dt>",
                               "<key type=\"かな\"></key>",
                               "<key type=\"かな\"></key>",
                               "<key type=\"かな\"></key>",
                               "<key type=\"かな\"></key>",
                               "<dd>",
                               "",
                               "</dd>",
                               "<dt>d</dt>",
                               "<key type=\"かな\">d</key>",
                               "<key type=\"かな\">a</key>",
                               "<key type=\"かな\">b</key>",
                               "<key type=\"かな\">c</key>",
                               "<dt>名</dt>",
                               "<key type=\"かな\">名</key>",
                               "<key type=\"かな\">" + Repeated("ワ゛", 40000) + "</key>",
                               "<key type=\"かな\">ｶ</key>",
                               "<key type=\"かな\">x</key>",
                               "<dt>名</dt>",
                               "<key type=\"かな\">名</key>",
                               "<key type=\"かな\">" + long_key + "</key>",
                               "<key type=\"かな\">ｶ</key>",
                               "<key type=\"かな\">x</key>",
                           }));
}

// A field CP932 cannot hold stops the file at the first line that holds it, naming that line and
// the character; the lines before it stay and nothing of it or after it is written. The same
// when the keys are long enough to be written as text.
TEST(MyDicEntry, FieldThatCp932CannotHoldIsNamedAtItsFirstLine) {
  const std::vector<std::string> good = {"a", "b", "c", "d", "e"};
  const std::vector<std::string> good_lines = {"<dt>d</dt>",
                                               "<key type=\"かな\">d</key>",
                                               "<key type=\"かな\">a</key>",
                                               "<key type=\"かな\">b</key>",
                                               "<key type=\"かな\">c</key>",
                                               "<dd>",
                                               "e",
                                               "</dd>"};
  // Field k, and the line of the entry where it first appears (1 for the headword).
  const std::pair<std::size_t, std::size_t> cases[] = {{3, 1}, {0, 3}, {1, 4}, {2, 5}, {4, 7}};
  for (const std::string& pad : {std::string(), std::string(70000, 'p')}) {
    // The bad entry's lines as they would be without the bad field, ending at the definition text,
    // the last line where a case can fail.
    const std::vector<std::string> lines = {"<dt>n</dt>",
                                            "<key type=\"かな\">n</key>",
                                            "<key type=\"かな\">k0</key>",
                                            "<key type=\"かな\">k1</key>",
                                            "<key type=\"かな\">k2" + pad + "</key>",
                                            "<dd>",
                                            "t"};
    for (const auto& [field, line] : cases) {
      std::vector<std::string> row = {"k0", "k1", "k2" + pad, "n", "t"};
      // The padding stays when the third key itself is the bad field, so that case is tried with a
      // long key too, its bad character at the very end. The leading x makes sure the character is
      // named, not just the start of the field.
      row[field] = (field == 2 ? pad : "") + "xé";
      const testing::WrittenFile written = WriteEntries({good, row, good});
      ASSERT_TRUE(written.error) << field;
      EXPECT_EQ(written.error->kind, IoError::Kind::kEncode) << field;
      EXPECT_EQ(written.error->line, 8 + static_cast<std::int64_t>(line)) << field;
      EXPECT_EQ(written.error->character, u'é') << field;
      std::vector<std::string> before = good_lines;
      // Keeps only the lines ahead of the failing one: none for the headword, six for the
      // definition, up to and including <dd>.
      before.insert(before.end(), lines.begin(), lines.begin() + (line - 1));
      EXPECT_EQ(written.bytes, Cp932Lines(before)) << field;
      const std::string message = ToUtf8(IoErrorMessage(*written.error));
      EXPECT_NE(message.find("entry.htm"), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace sorubex
