#include "text/text_compare.h"

#include <gtest/gtest.h>

#include <random>

#include "text/utf.h"

namespace sorubex {
namespace {

std::u16string U(std::string_view utf8) { return FromUtf8(utf8); }

TEST(TextCompare, Equality) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"abc", "ABC", true}, {"ａｂｃ", "ABC", true}, {"Ωμέγα", "ΩΜΈΓΑ", true}, {"ｶﾞ", "ガ", true},
      {"ｶﾞ", "が", true},   {"ﾊﾟﾝ", "ぱん", true},   {"ｶﾞ", "カ", false},      {"か", "が", false},
      {"は", "ぱ", false},  {"　", " ", true},       {"，", ",", true},        {"！", "!", true},
      {"ｰ", "ー", true},    {"ゔ", "ヴ", true},      {"ヷ", "ワ゛", true},     {"ヷ", "ﾜﾞ", true},
      {"カ゛", "ガ", true}, {"ｱｲｳ", "あいう", true}, {"ア", "ア ", false},     {"ァ", "ア", false},
      {"１２", "12", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextEquals(U(c.a), U(c.b)), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(TextCompare(U(c.a), U(c.b)) == 0, c.equal) << c.a << " / " << c.b;
  }
}

TEST(TextCompare, FindKeepsOriginalPositions) {
  struct Case {
    const char* text;
    const char* needle;
    std::size_t from;
    std::optional<std::size_t> begin;
    std::size_t end;
  } cases[] = {
      {"a,b", "，", 0, 1, 2},
      {"a,b,c", ",", 2, 3, 4},
      {"xｶﾞy", "ガ", 0, 1, 3},             // two half-width characters match one
      {"xｶﾞy", "カ", 0, std::nullopt, 0},  // the voiced letter is another letter
      {"ｻﾝﾌﾟﾙ", "ぷる", 0, 2, 5},
      {"ABC", "", 0, std::nullopt, 0},
      {"abc", "c", 3, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    std::optional<TextMatch> m = TextFind(U(c.text), U(c.needle), c.from);
    ASSERT_EQ(m.has_value(), c.begin.has_value()) << c.text << " / " << c.needle;
    if (m) {
      EXPECT_EQ(m->begin, *c.begin) << c.text;
      EXPECT_EQ(m->end, c.end) << c.text;
    }
  }
}

TEST(TextCompare, StartsWithGivesTheMatchedLength) {
  EXPECT_EQ(TextStartsWith(U("ｶﾞﾝｶﾖｳﾌﾞﾄﾞｳ"), U("がんかよう")), 6u);
  EXPECT_EQ(TextStartsWith(U("dl-ｱﾐﾉ"), U("DL-")), 3u);
  EXPECT_EQ(TextStartsWith(U("ｱDL-"), U("DL-")), std::nullopt);
  EXPECT_EQ(TextStartsWith(U("ｶﾞ"), U("カ")), std::nullopt);
}

TEST(TextCompare, ReplaceAllScansOnceFromTheLeft) {
  struct Case {
    const char* text;
    const char* needle;
    const char* replacement;
    const char* result;
  } cases[] = {
      {"aaa", "a", "aa", "aaaaaa"},       // the replacement is not searched again
      {"aab", "ab", "b", "ab"},           // nor what it forms with the text before it
      {"a,b，c", "，", "\\", "a\\b\\c"},  // one search removes both widths
      {"\"x\",\"y\"", "\",\"", "\"\\\"", "\"x\"\\\"y\""},
      {"ｶﾞｶﾞが", "が", "x", "xxx"},
      {"ﾌﾞﾄﾞｳ", "ぶ", "", "ﾄﾞｳ"},
      {"abc", "", "x", "abc"},
      {"ABAB", "ab", "-", "--"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8(TextReplaceAll(U(c.text), U(c.needle), U(c.replacement))), c.result)
        << c.text << " / " << c.needle;
  }
}

TEST(TextCompare, OrderFollowsJapaneseCollation) {
  const char* ascending[] = {"a", "B", "c", "あ", "い", "か", "が", "き", "ん"};
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
    EXPECT_LT(TextCompare(U(ascending[i]), U(ascending[i + 1])), 0) << ascending[i];
    EXPECT_GT(TextCompare(U(ascending[i + 1]), U(ascending[i])), 0) << ascending[i];
  }
}

// Order and sort keys agree with each other and with the fold on texts full of variants.
TEST(TextCompare, OrderIsTotalAndAgreesWithEquality) {
  const std::u16string alphabet = U("aAａＡbBｶﾞガがカかｰー-－ﾊﾟぱ ,，　1１ヷワ゛");
  std::mt19937 rng(7);
  auto random_text = [&] {
    std::u16string s;
    const int n = static_cast<int>(rng() % 4);
    for (int i = 0; i < n; ++i) s.push_back(alphabet[rng() % alphabet.size()]);
    return s;
  };
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (int round = 0; round < 3000; ++round) {
    const std::u16string a = random_text(), b = random_text(), c = random_text();
    const int ab = TextCompare(a, b);
    EXPECT_EQ(ab == 0, FoldText(a) == FoldText(b)) << ToUtf8(a) << " / " << ToUtf8(b);
    EXPECT_EQ(sign(ab), -sign(TextCompare(b, a)));
    const std::string ka = TextSortKey(a), kb = TextSortKey(b);
    EXPECT_EQ(sign(ab), sign(ka.compare(kb))) << ToUtf8(a) << " / " << ToUtf8(b);
    if (ab <= 0 && TextCompare(b, c) <= 0) {
      EXPECT_LE(TextCompare(a, c), 0);
    }
  }
}

}  // namespace
}  // namespace sorubex
