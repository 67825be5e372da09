#include "text/text_compare.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "text/text_services.h"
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

TEST(TextCompare, ThePlatformHasItsJapaneseCollation) {
  const std::optional<std::u16string> error = TextServicesError();
  EXPECT_FALSE(error.has_value()) << ToUtf8(error.value_or(u""));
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

// Characters that fold alone keep their fold beside any neighbour, so a scan matches them one at a
// time; the others are exactly those some neighbour merges with, or whose fold a merge makes.
TEST(TextCompare, FoldsAloneExactlyWhereNoNeighbourMerges) {
  struct Case {
    char16_t c;
    bool alone;
  } cases[] = {
      {u',', true},   {u'，', true},  {u'"', true},   {u'1', true},       {u'１', true},
      {u'A', true},   {u'ａ', true},  {u'漢', true},  {u'ア', true},      {u'ァ', true},
      {u'ー', true},  {u'ン', true},  {u'ｱ', true},   {u'あ', true},      {u'カ', false},
      {u'か', false}, {u'ｶ', false},  {u'ハ', false}, {u'ガ', false},     {u'パ', false},
      {u'ぱ', false}, {u'ﾞ', false},  {u'゛', false}, {u'\u3099', false}, {u'ヽ', false},
      {u'ヾ', false}, {u'ウ', false}, {u'ヴ', false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoldsAlone(c.c), c.alone) << ToUtf8(std::u16string(1, c.c));
  }
  // Neighbours that merge: a letter before that takes a mark, a mark after, both widths.
  const std::u16string before[] = {u"", u"ｶ", u"か", u"ハ", u"ヽ", u"ウ", u"ﾞ"};
  const std::u16string after[] = {u"", u"ﾞ", u"ﾟ", u"゛", u"゜", u"\u3099", u"\u309A", u"ｶ"};
  const char16_t* folds = CharacterFolds();
  for (std::uint32_t u = 1; u < 0x10000; ++u) {
    const auto c = static_cast<char16_t>(u);
    if (!FoldsAlone(c)) continue;
    ASSERT_EQ(LoneFold(c), folds[c]);
    for (const std::u16string& x : before) {
      for (const std::u16string& y : after) {
        ASSERT_EQ(FoldText(x + c + y), FoldText(x) + folds[c] + FoldText(y)) << std::hex << u;
      }
    }
  }
  EXPECT_THROW(LoneFold(u'か'), std::logic_error);
  // A letter a merge makes is no lone character either: "ｶﾞ" holds ガ, though neither of its two
  // characters folds to it.
  EXPECT_EQ(TextFind(u"xｶﾞ", u"ガ")->begin, 1u);
  EXPECT_FALSE(FoldsAlone(u'ガ'));
}

// A scratch carries nothing from one call to the next but its room.
TEST(TextCompare, ScratchReusedAcrossNeedlesAndTexts) {
  TextScratch scratch;
  std::u16string text = U("ｶﾞｲﾄﾞ,カイド，がいど");
  EXPECT_TRUE(TextReplaceAllInPlace(text, U("がいど"), U("G"), scratch));
  EXPECT_EQ(ToUtf8(text), "G,カイド，G");
  EXPECT_TRUE(TextReplaceAllInPlace(text, U(","), U(""), scratch));
  EXPECT_EQ(ToUtf8(text), "GカイドG");
  EXPECT_FALSE(TextReplaceAllInPlace(text, U("ｶﾞ"), U("?"), scratch));
  const std::optional<TextMatch> m = TextFind(U("ばかガイド"), U("ｶﾞｲ"), 0, scratch);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->begin, 2u);
  EXPECT_EQ(m->end, 4u);
  EXPECT_FALSE(TextFind(U("abc"), U("ガ"), 0, scratch).has_value());
}

}  // namespace
}  // namespace sorubex
