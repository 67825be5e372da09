#include "price/price_row.h"

#include <gtest/gtest.h>

#include <random>

#include "text/text_compare.h"
#include "text/utf.h"

namespace sorubex {
namespace {

std::u16string Cleaned(std::u16string_view line) {
  std::u16string cleaned;
  std::vector<std::u16string_view> columns;
  CleanAndSplitPriceLine(line, cleaned, columns);
  return cleaned;
}

std::string CleanedUtf8(const std::string& line) { return ToUtf8(Cleaned(FromUtf8(line))); }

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
    EXPECT_EQ(Cleaned(line), CleanedStepByStep(line)) << ToUtf8(line);
  }
}

// The text cut at each comma that TextFind finds, from the left.
std::vector<std::u16string> SplitStepByStep(std::u16string_view text) {
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  while (auto comma = TextFind(text, u",", start)) {
    parts.emplace_back(text.substr(start, comma->begin - start));
    start = comma->end;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

// Lines at the edges of what the clean-up gives back unchanged (only quotes and commas, every
// comma between two quotes and none two before it), on either side: the one scan gives what the
// steps give.
TEST(PriceLineCleanUp, PlainAndNearlyPlainLines) {
  const char* const lines[] = {
      R"("a","b","c")",
      R"("","")",
      R"(",")",
      R"(",",")",
      R"("a",",","b")",
      R"(,"a")",
      R"("a",)",
      R"("a","b",,"c")",
      R"("a"，"b")",
      R"("a",＂b＂)",
      R"("a"\"b")",
      R"("a","b\c")",
      "\"a\",\"b\"\r",
      R"("a""b")",
      R"(a,b)",
      ",",
      "\"",
  };
  for (const char* utf8 : lines) {
    const std::u16string line = FromUtf8(utf8);
    std::u16string cleaned;
    std::vector<std::u16string_view> columns;
    CleanAndSplitPriceLine(line, cleaned, columns);
    const std::u16string expected = CleanedStepByStep(line);
    EXPECT_EQ(ToUtf8(cleaned), ToUtf8(expected)) << utf8;
    EXPECT_EQ(std::vector<std::u16string>(columns.begin(), columns.end()),
              SplitStepByStep(expected))
        << utf8;
  }
}

// The clean-up and the split in one scan give what the three replacements and then a split at
// each comma give.
TEST(PriceLineCleanUp, CleanAndSplitSameAsTheStepsOneAfterAnother) {
  const std::u16string alphabet = u"\"\",,，\\＼＂aｱﾞカ、､";
  std::mt19937 rng(7);
  std::u16string cleaned = u"left over";
  std::u16string unquoted = u"left over";
  std::vector<std::u16string_view> columns;
  // Lines like a master's: quoted fields joined by commas, long enough to span many blocks of
  // characters, now and then with a mark out of place.
  const std::u16string field_alphabet = u"aｱﾞカ0";
  const auto master_like_line = [&] {
    std::u16string line;
    for (int fields = static_cast<int>(rng() % 40); fields > 0; --fields) {
      if (!line.empty()) line += u',';
      line += u'"';
      for (int k = static_cast<int>(rng() % 7); k > 0; --k) {
        line += field_alphabet[rng() % field_alphabet.size()];
      }
      line += u'"';
    }
    for (int stray = static_cast<int>(rng() % 4) - 2; stray > 0 && !line.empty(); --stray) {
      line[rng() % line.size()] = alphabet[rng() % alphabet.size()];
    }
    return line;
  };
  for (int round = 0; round < 40000; ++round) {
    std::u16string line(rng() % 16, u' ');
    for (char16_t& c : line) c = alphabet[rng() % alphabet.size()];
    if (round % 2 == 1) line = master_like_line();
    const std::u16string expected = CleanedStepByStep(line);
    CleanAndSplitPriceLine(line, cleaned, columns);
    ASSERT_EQ(cleaned, expected) << ToUtf8(line);
    const std::vector<std::u16string> parts(columns.begin(), columns.end());
    ASSERT_EQ(parts, SplitStepByStep(expected)) << ToUtf8(line);
    // The split of the dictionary pass, which takes every double quote out first, on a text that
    // still holds commas of both widths.
    SplitAtCommasWithoutQuotes(line, unquoted, columns);
    ASSERT_EQ(std::vector<std::u16string>(columns.begin(), columns.end()),
              SplitStepByStep(TextReplaceAll(line, u"\"", u"")))
        << ToUtf8(line);
  }
}

// Columns 0 to 33 of a line, each holding its own number in double quotes unless set.
class PriceRowTest : public ::testing::Test {
 protected:
  PriceRowTest() {
    for (std::size_t i = 0; i < kPriceColumnsNeeded; ++i) {
      texts.push_back(u"\"c" + DecimalText(i) + u"\"");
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
    return ToUtf8(SplitStepByStep(row).at(n));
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
