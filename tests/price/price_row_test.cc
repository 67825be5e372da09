#include "price/price_row.h"

#include <gtest/gtest.h>

#include <random>

#include "text/text_compare.h"
#include "text/utf.h"

namespace sorubex {
namespace {

std::string CleanedUtf8(const std::string& line) { return ToUtf8(CleanPriceLine(FromUtf8(line))); }

TEST(PriceLineCleanUp, KeepsOnlyTheSeparatorsOfQuotedFields) {
  const struct {
    const char* line;
    const char* cleaned;
  } cases[] = {
      {R"("a","b","c")", R"("a","b","c")"},
      {R"("1,234.00","錠")", R"("1234.00","錠")"},             // ordinary comma inside a field
      {R"("５，０００単位","瓶")", R"("５０００単位","瓶")"},  // full-width comma inside a field
      {R"("a",12.50,"b")", R"("a"12.50"b")"},                  // separators of an unquoted field
      {R"(3,"Y","c")", R"(3"Y","c")"},                         // an unquoted first field
      {R"("a,","b")", R"("a","b")"},                           // a comma just before a separator
      {R"("a"\"b","c")", R"("a","b","c")"},                    // a quote, backslash, quote splits
      {R"("a"，"b")", R"("a","b")"},                           // a full-width comma as separator
      {"\"a\uFF02,\uFF02b\"", R"("a","b")"},                   // full-width quotes around it too
      {",，,", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanedUtf8(c.line), c.cleaned) << c.line;
}

// The clean-up as three plain replacements, compared as text, one after the other.
std::u16string CleanedStepByStep(std::u16string line) {
  TextReplaceAllInPlace(line, u"\",\"", u"\"\\\"");
  TextReplaceAllInPlace(line, u"，", u"");
  TextReplaceAllInPlace(line, u"\"\\\"", u"\",\"");
  return line;
}

TEST(PriceLineCleanUp, SameAsTheThreeReplacementsOneAfterAnother) {
  const std::u16string alphabet = u"\"\",,，\\＼＂aｱﾞカ";
  std::mt19937 rng(5);
  for (int round = 0; round < 20000; ++round) {
    std::u16string line(rng() % 12, u' ');
    for (char16_t& c : line) c = alphabet[rng() % alphabet.size()];
    EXPECT_EQ(CleanPriceLine(line), CleanedStepByStep(line)) << ToUtf8(line);
  }
}

TEST(PriceLineCleanUp, SplitsAtEveryCommaOfEitherWidth) {
  const std::u16string text = u"a,b,,c，d";
  const std::vector<std::u16string_view> parts = SplitAtCommas(text);
  EXPECT_EQ(parts, (std::vector<std::u16string_view>{u"a", u"b", u"", u"c", u"d"}));
  EXPECT_EQ(SplitAtCommas(u""), std::vector<std::u16string_view>{u""});
  EXPECT_EQ(SplitAtCommas(u",").size(), 2u);
}

// Columns 0 to 33 of a line, each holding its own number in double quotes unless set.
class PriceRowTest : public ::testing::Test {
 protected:
  PriceRowTest() {
    for (std::size_t i = 0; i < kPriceColumnsNeeded; ++i) {
      texts.push_back(u"\"c" + FromUtf8(std::to_string(i)) + u"\"");
    }
    texts[price_column::kClassCode] = u"\"0\"";
    texts[price_column::kGenericFlag] = u"\"0\"";
    texts[price_column::kTransitionalDate] = u"\"0\"";
  }
  std::string Row(std::u16string_view key = u"きー") {
    std::vector<std::u16string_view> columns(texts.begin(), texts.end());
    return ToUtf8(BuildPriceRow(key, columns));
  }
  // Field n of the row (the row's own fields never hold a comma).
  std::string Field(std::size_t n) {
    const std::u16string row = FromUtf8(Row());
    return ToUtf8(std::u16string(SplitAtCommas(row).at(n)));
  }
  std::vector<std::u16string> texts;
};

TEST_F(PriceRowTest, FieldsInTheirOrder) {
  EXPECT_EQ(Row(), R"(きー,"c6","c4","c11","c9","","先発品","c2","c31","c29","")");
  EXPECT_EQ(Row(u""), R"(,"c6","c4","c11","c9","","先発品","c2","c31","c29","")");
}

TEST_F(PriceRowTest, ClassCodeSelectsTheClassWord) {
  const struct {
    std::u16string code;
    const char* field;
  } cases[] = {
      {u"\"0\"", R"("")"},      {u"\"1\"", R"("麻薬")"},
      {u"\"2\"", R"("毒薬")"},  {u"\"3\"", R"("覚醒剤原料")"},
      {u"\"4\"", R"("")"},      {u"\"5\"", R"("向精神薬")"},
      {u"\"\"", R"("")"},       {u"\"6\"", R"("")"},
      {u"\"１\"", R"("麻薬")"},  // compared as text: the full-width digit is the same code
      {u"1", R"("")"},           // compared with its double quotes
      {u"\"11\"", R"("")"},
  };
  for (const auto& c : cases) {
    texts[price_column::kClassCode] = c.code;
    EXPECT_EQ(Field(5), c.field) << ToUtf8(c.code);
  }
}

TEST_F(PriceRowTest, GenericFlagSelectsBrandOrGeneric) {
  const struct {
    std::u16string flag;
    const char* field;
  } cases[] = {
      {u"\"1\"", R"("後発品")"},  {u"\"0\"", R"("先発品")"}, {u"\"\"", R"("先発品")"},
      {u"\"１\"", R"("後発品")"}, {u"1", R"("先発品")"},     {u"\"2\"", R"("先発品")"},
  };
  for (const auto& c : cases) {
    texts[price_column::kGenericFlag] = c.flag;
    EXPECT_EQ(Field(6), c.field) << ToUtf8(c.flag);
  }
}

TEST_F(PriceRowTest, TransitionalDateZeroIsEmptyAnythingElseIsCopied) {
  const struct {
    std::u16string date;
    const char* field;
  } cases[] = {
      {u"\"0\"", R"("")"}, {u"\"０\"", R"("")"}, {u"\"20250331\"", R"("20250331")"},
      {u"\"\"", R"("")"},  {u"0", "0"},          {u"\"00\"", R"("00")"},
  };
  for (const auto& c : cases) {
    texts[price_column::kTransitionalDate] = c.date;
    EXPECT_EQ(Field(10), c.field) << ToUtf8(c.date);
  }
}

}  // namespace
}  // namespace sorubex
