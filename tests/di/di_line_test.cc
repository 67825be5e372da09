/*
 * Checks how one raw input line is taken apart. A line holds a record code in its first seven
 * characters, a tag number in the next three, six more characters, then the data and one closing
 * character. CleanDiLine strips quotes and commas, StartsNewRecord and FindDiTag read code and
 * tag, and the tag found supplies one form for text mode and one for CSV mode. ApplyDiReplacements
 * edits the line in place with that form before DiItemTextLine cuts out the data.
 */
#include "di/di_line.h"

#include <gtest/gtest.h>

#include <random>

#include "text/text_compare.h"
#include "text/utf.h"

namespace sorubex {
namespace {

std::u16string U(std::string_view utf8) { return FromUtf8(utf8); }
std::string S(std::u16string_view text) { return ToUtf8(text); }

TEST(DiLine, CleanUpLeavesNoCommaAndNoDoubleQuote) {
  const struct {
    const char* raw;
    const char* cleaned;
  } cases[] = {
      {"A\",\"B", "A\\B"},  // the quoted field boundary of the raw line becomes one backslash
      {"A，B,C", "ABC"},
      {"“引用”", "引用"},
      {"\"A\"＂B＂", "AB"},
      {"A＂，＂B", "A\\B"},  // compared as text: the full-width forms make the same sequence
      {",\"\",", ""},
      {"サンプル錠60mg", "サンプル錠60mg"},
  };
  for (const auto& c : cases) EXPECT_EQ(S(CleanDiLine(U(c.raw))), c.cleaned) << c.raw;
}

// The clean-up as five replacements, one after the other.
std::u16string CleanInFiveSteps(std::u16string line) {
  // This step has to come first: once commas or quotes are gone, the field boundary can no longer
  // be recognised. A","B becomes A"\"B here, and the last step drops the two quotes and leaves
  // A\B.
  TextReplaceAllInPlace(line, u"\",\"", u"\"\\\"");
  // The comparison ignores character width, so the full-width comma also takes out the ASCII one,
  // as A，B,C giving ABC shows.
  TextReplaceAllInPlace(line, u"，", u"");
  TextReplaceAllInPlace(line, u"\u201C", u"");
  TextReplaceAllInPlace(line, u"\u201D", u"");
  TextReplaceAllInPlace(line, u"\"", u"");
  return line;
}

TEST(DiLine, CleanUpInOneScanGivesWhatTheFiveStepsGive) {
  // Six of these fourteen characters are ones the clean-up acts on, so the field boundary turns up
  // even though a line has at most eleven characters.
  const std::u16string alphabet = U("\"＂,，“”\\aAｶﾞカ!　");
  // The seed is fixed and the standard defines the sequence of mt19937, so a failing line comes up
  // again on the next run.
  std::mt19937 rng(11);
  for (int round = 0; round < 20000; ++round) {
    std::u16string raw;
    const int length = static_cast<int>(rng() % 12);
    for (int i = 0; i < length; ++i) raw += alphabet[rng() % alphabet.size()];
    ASSERT_EQ(S(CleanDiLine(raw)), S(CleanInFiveSteps(raw))) << S(raw);
  }
}

TEST(DiLine, DataRunsFromPosition17ToTheOneBeforeLast) {
  EXPECT_EQ(S(DiLineData(U("1234567100000001サンプル錠!"))), "サンプル錠");
  EXPECT_EQ(S(DiLineData(U("1234567100000001!"))), "");  // 17 characters
  // The last character is dropped whatever it is, not only when it is a !.
  EXPECT_EQ(S(DiLineData(U("1234567100000001AB"))), "A");
  EXPECT_EQ(S(DiLineData(U("1234567100"))), "");  // too short for any data
  EXPECT_EQ(S(DiLineData(U(""))), "");
}

TEST(DiLine, RecordBoundaryIsACodeNotFoundInTheFirstSevenCharacters) {
  EXPECT_FALSE(StartsNewRecord(U("0000000100000001X!"), kLeadingRecordCode));
  EXPECT_TRUE(StartsNewRecord(U("1000001100000001X!"), kLeadingRecordCode));
  EXPECT_FALSE(StartsNewRecord(U("1000001101000001X!"), U("1000001")));
  EXPECT_FALSE(StartsNewRecord(U("１０００００１101"), U("1000001")));  // compared as text
  EXPECT_TRUE(StartsNewRecord(U("1000002101000001X!"), U("1000001")));
  // A shorter code from a short line is searched for within the seven characters.
  EXPECT_FALSE(StartsNewRecord(U("1000002101000001X!"), U("0002")));
  // Five characters cannot contain a code of seven, so a truncated line counts as a new record.
  EXPECT_TRUE(StartsNewRecord(U("10000"), U("1000001")));
  // The tag number is not part of the code that is searched.
  EXPECT_TRUE(StartsNewRecord(U("0000011000000001X!"), U("1000000")));
}

TEST(DiLine, TagTable) {
  const char* used[] = {"100", "101", "105", "108", "110", "111", "113", "116",
                        "117", "201", "203", "204", "205", "206", "207", "208",
                        "209", "210", "211", "213", "214", "216", "217", "218"};
  for (const char* number : used) {
    const DiTag* tag = FindDiTag(U(std::string("1234567") + number + "000001X!"));
    ASSERT_NE(tag, nullptr) << number;
    EXPECT_EQ(S(tag->number), number);
    EXPECT_EQ(tag->is_name, std::string(number) == "100");
  }
  for (const char* number : {"102", "103", "104", "106", "109", "112", "114", "115", "118", "120",
                             "121", "202", "212", "215", "999", "10 ", "abc"}) {
    EXPECT_EQ(FindDiTag(U(std::string("1234567") + number + "000001X!")), nullptr) << number;
  }
  EXPECT_EQ(FindDiTag(U("123456710")), nullptr);
  EXPECT_NE(FindDiTag(U("1234567１０１000001X!")), nullptr);  // compared as text

  std::vector<std::string> all_items_only;
  for (const char* number : used) {
    // These lines end right after the tag number, which is enough for the lookup. The result is
    // used without a null test because the loop above has already asserted that each number is
    // found.
    if (FindDiTag(U(std::string("1234567") + number))->all_items_only) {
      all_items_only.push_back(number);
    }
  }
  EXPECT_EQ(all_items_only, (std::vector<std::string>{"113", "205", "207", "208", "209", "210",
                                                      "211", "214", "216", "217", "218"}));
}

// Only for numbers in the tag table, since the pointer is followed unchecked. The line is a
// temporary, so the reference has to refer to the table and not to the line.
const DiTag& Tag(const char* number) { return *FindDiTag(U(std::string("1234567") + number)); }

TEST(DiLine, HeadingLines) {
  // The tag comes from the case and not from this line, so one line serves them all. Tags 201 and
  // 203 put its first sixteen characters, 1234567201ABCDEF, into the heading.
  const std::u16string line = U("1234567201ABCDEF効能・効果!頭痛!");
  const struct {
    const char* tag;
    const char* text;  // mode 1
    const char* csv;   // mode 2
  } cases[] = {
      {"101", "<B>【YJコード】</B>", "<B>【YJコード】</B>"},
      {"113", "<B>【組成】<BR></B>", "<B>【組成】</B>"},
      {"201", "<B>【効能効果】1234567201ABCDEF<BR></B>", "<B>【効能効果】1234567201ABCDEF<BR></B>"},
      {"203", "<B>【用法用量】1234567201ABCDEF<BR></B>", "<B>【用法用量】1234567201ABCDEF<BR></B>"},
      {"204", "<B>【警告】<BR></B>", "<B>【警告】<BR></B>"},
      {"206", "<B>【禁忌】(次の患者には投与しないこと)<BR></B>",
       "<B>【禁忌】(次の患者には投与しないこと)<BR></B>"},
      {"207", "<B>【慎重投与】（次の患者には慎重に投与すること）<BR></B>",
       "<B>【慎重投与】（次の患者には慎重に投与すること）<BR></B>"},
      {"208", "<B>【注意－妊産婦等】<BR></B>", "<B>【注意－妊産婦等】<BR></B>"},
      {"213", "<B>【併用禁忌】(併用しないこと)<BR></B>", "<B>【併用禁忌】(併用しないこと)<BR></B>"},
  };
  std::u16string out = u"left over";  // the buffer is reused: what it held must not count
  for (const auto& c : cases) {
    const DiTag& tag = Tag(c.tag);
    DiHeadingLine(tag, tag.text_form, line, out);
    EXPECT_EQ(S(out), c.text) << c.tag;
    // Of these cases only 113 differs between the modes: text mode ends its heading with a line
    // break, CSV mode does not.
    DiHeadingLine(tag, tag.csv_form, line, out);
    EXPECT_EQ(S(out), c.csv) << c.tag;
  }
  // A line shorter than 16 characters gives all it has.
  DiHeadingLine(Tag("203"), Tag("203").text_form, U("1234567203"), out);
  EXPECT_EQ(S(out), "<B>【用法用量】1234567203<BR></B>");
}

// The line after the tag's replacements, and its text line, for each mode.
struct ItemCase {
  const char* tag;
  const char* line;
  const char* text_line;  // mode 1: replaced line's text
  const char* text_replaced;
  const char* csv_replaced;  // mode 2
};

TEST(DiLine, ReplacementsAndTextLines) {
  const ItemCase cases[] = {
      {"101", "1234567101000001A!B!", "A　B <BR>", "1234567101000001A　B　",
       "1234567101000001A　B　"},
      {"101", "1234567101000001A！B!", "A　B <BR>", "1234567101000001A　B　",
       "1234567101000001A　B　"},
      {"108", "1234567108000001【一般名】!【生物製剤】!【薬局方】!ブドウ糖!", "ブドウ糖 <BR>",
       "1234567108000001ブドウ糖　", "1234567108000001【生物製剤】　【薬局方】　ブドウ糖　"},
      {"110", "1234567110000001ﾌﾞﾄﾞｳ!ﾄｳ!", "ﾌﾞﾄﾞｳ　ﾄｳ <BR>", "1234567110000001ﾌﾞﾄﾞｳ　ﾄｳ　",
       "1234567110000001ﾌﾞﾄﾞｳ　ﾄｳ　"},
      {"113", "1234567113000001組成!A!B!", "A<BR>B <BR>", "1234567113000001A!B!",
       "1234567113000001A!B!"},
      {"201", "1234567201000001効能・効果!頭痛!歯痛!", "頭痛<BR>歯痛 <BR>",
       "1234567201000001頭痛!歯痛!", "1234567201000001頭痛!歯痛!"},
      {"203", "1234567203000001用法・用量!1日1回!", "1日1回 <BR>", "12345672030000011日1回!",
       "12345672030000011日1回!"},
      {"204", "1234567204000001警告!A!B!", "A<BR>B <BR>", "1234567204000001A!B!",
       "1234567204000001A!B!"},
      {"205", "1234567205000001A!B！C!", "A<BR>B<BR>C <BR>", "1234567205000001A!B！C!",
       "1234567205000001A!B！C!"},
      // The removed text holds full-width parentheses; compared as text ASCII ones match.
      {"206", "1234567206000001禁忌(次の患者には投与しないこと)!A!", "A <BR>", "1234567206000001A!",
       "1234567206000001A!"},
      {"207", "1234567207000001慎重投与（次の患者には慎重に投与すること）!A!", "A <BR>",
       "1234567207000001A!", "1234567207000001A!"},
      {"211", "1234567211000001副作用!A!", "副作用<BR>A <BR>", "1234567211000001副作用!A!",
       "1234567211000001副作用!A!"},
      {"213", "1234567213000001併用禁忌（併用しないこと）!A!", "A <BR>", "1234567213000001A!",
       "1234567213000001A!"},
      {"116", "1234567116000001!", " <BR>", "1234567116000001　", "1234567116000001　"},
  };
  // One scratch and one line buffer for all cases, as a pass reuses them.
  TextScratch scratch;
  std::u16string text_line = u"left over";
  for (const ItemCase& c : cases) {
    const DiTag& tag = Tag(c.tag);
    std::u16string text = U(c.line);
    ApplyDiReplacements(text, tag.text_form.replacements, scratch);
    EXPECT_EQ(S(text), c.text_replaced) << c.line;
    DiItemTextLine(text, tag.text_form, scratch, text_line);
    EXPECT_EQ(S(text_line), c.text_line) << c.line;
    // The replacements changed text in place, so CSV mode starts again from the original line.
    std::u16string csv = U(c.line);
    ApplyDiReplacements(csv, tag.csv_form.replacements, scratch);
    EXPECT_EQ(S(csv), c.csv_replaced) << c.line;
  }
}

}  // namespace
}  // namespace sorubex
