#include "text/text_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <stdexcept>

#include "text/character_folds.h"
#include "text/text_services.h"
#include "text/utf.h"

namespace sorubex {
namespace {

std::u16string U(std::string_view utf8) { return FromUtf8(utf8); }

// Where two key prefixes differ within their common length, the difference is the order of
// TextCompare. Bytes of `a` and `b`, each as long as TextSortKeyPrefix made it.
bool PrefixesDecide(const std::string& a, const std::string& b, int& order) {
  const std::size_t common = std::min(a.size(), b.size());
  const int c = a.compare(0, common, b, 0, common);
  order = (c > 0) - (c < 0);
  return c != 0;
}

std::string Prefix(std::u16string_view text) {
  std::string bytes(24, '\0');
  TextScratch scratch;
  bytes.resize(TextSortKeyPrefix(text, bytes.data(), bytes.size(), scratch));
  return bytes;
}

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

// Every text of `ascending` sorts before every later one, and every later one after it.
void ExpectEveryPairInOrder(std::span<const char* const> ascending) {
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    for (std::size_t j = i + 1; j < ascending.size(); ++j) {
      EXPECT_LT(TextCompare(U(ascending[i]), U(ascending[j])), 0)
          << ascending[i] << " / " << ascending[j];
      EXPECT_GT(TextCompare(U(ascending[j]), U(ascending[i])), 0)
          << ascending[j] << " / " << ascending[i];
    }
  }
}

// Hyphens, dashes and apostrophes weigh only where the rest of two texts is equal: the text with
// none first, then the one whose first stands after more characters, then ' before - before ‐,
// then the one with fewer. Windows' own comparison, and so the Linux one, in both widths.
TEST(TextCompare, HyphensAndApostrophesWeighOnlyWhereTheRestIsEqual) {
  const char* ascending[] = {
      "\"ﾎﾝｿｳ\",\"1\"",
      "\"ﾎﾝｿｳ\",\"2\"",
      "\"ﾎﾝｿｳ-M\",\"1\"",
      "ab",
      "ab-",
      "a'b",
      "a'-b",
      "a-b",
      "a－'b",
      "a--b",
      "a‐b",
      "-ab",
      "ab-c",
      "a-bc",
      "a-b-c",
      "abd",
      "ｱｽﾊﾟﾗCA",
      "ｱｽﾊﾟﾗ-CA",
      "ｱｽﾊﾟﾗ-CB",
      "ｱｽﾊﾟﾗCC",
      "ウラリット－Ｕ配合散",
      "ウラリットＵ配合錠",
      "ウラリット－Ｕ配合錠",
  };
  ExpectEveryPairInOrder(ascending);
  // Control characters are passed over as well; the widths of a hyphen are one.
  EXPECT_LT(TextCompare(U("ab"), U("a\x01"
                                   "b")),
            0);
  EXPECT_LT(TextCompare(U("a\x01"
                          "b"),
                        U("a'b")),
            0);
  EXPECT_LT(TextCompare(U("a\x01"
                          "bc"),
                        U("abd")),
            0);
  EXPECT_EQ(TextCompare(U("a-b"), U("a－b")), 0);
}

// A long-vowel or iteration mark weighs as what stands before it, as on Windows: the vowel after
// a kana letter, ン after ン, the character itself after any other; the highest weight at a
// text's start, and the lowest after a hyphen.
TEST(TextCompare, MarksWeighAsWhatStandsBeforeThem) {
  const char* ascending[] = {
      "-ーa",   "a1",   "aー",    "ab",     "アア", "ア―イ", "アアウ",
      "カーキ", "カイ", "カヽア", "カキ",   "ンア", "ンイ",  "ンーア",
      "ンーイ", "亜",   "亜ーア", "亜亜イ", "ーア", "ーイ",  "ーーア",
  };
  ExpectEveryPairInOrder(ascending);
}

// Symbols in Windows' order, before the digits: "／" before "「", '"' before ",".
TEST(TextCompare, SymbolsFollowWindowsOrder) {
  const char* ascending[] = {
      " ",
      "\"",
      ",",
      "/",
      "「",
      "」",
      "※",
      "0",
      "５００ｍｇ／１００ｍＬ",
      "５００ｍｇ「ＨＫ」",
      "５００ｍｇ１",
      "a",
  };
  ExpectEveryPairInOrder(ascending);
}

// Order and key prefixes agree with each other and with the fold on texts full of variants.
TEST(TextCompare, OrderIsTotalAndAgreesWithEquality) {
  const std::u16string alphabet = U("aAａＡbBｶﾞガがカかｰー-－'‐ﾊﾟぱ ,，　1１ヷワ゛");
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
    int prefix_order = 0;
    if (PrefixesDecide(Prefix(a), Prefix(b), prefix_order)) {
      EXPECT_EQ(sign(ab), prefix_order) << ToUtf8(a) << " / " << ToUtf8(b);
    }
    if (ab <= 0 && TextCompare(b, c) <= 0) {
      EXPECT_LE(TextCompare(a, c), 0);
    }
  }
}

// Every pair of the texts whose prefixes differ within their common length: that difference is
// the order of TextCompare.
void ExpectDecidingPrefixesInOrder(const std::vector<std::u16string>& texts) {
  std::vector<std::string> prefixes;
  for (const std::u16string& text : texts) prefixes.push_back(Prefix(text));
  for (std::size_t a = 0; a < texts.size(); ++a) {
    for (std::size_t b = 0; b < texts.size(); ++b) {
      int order = 0;
      if (PrefixesDecide(prefixes[a], prefixes[b], order)) {
        ASSERT_EQ(order, TextCompare(texts[a], texts[b]))
            << ToUtf8(texts[a]) << " / " << ToUtf8(texts[b]);
      }
    }
  }
}

// Texts sorted, then for every length m the prefixes at least m long, cut to m, in order: so no
// two prefixes differ within their common length against the order of their texts.
void ExpectPrefixesInOrder(std::vector<std::u16string> texts) {
  for (std::u16string& text : texts) text = FoldText(text);
  std::sort(texts.begin(), texts.end(),
            [](const auto& x, const auto& y) { return CompareFoldedTexts(x, y) < 0; });
  std::vector<std::string> prefixes;
  std::size_t longest = 0;
  for (const std::u16string& text : texts) {
    prefixes.push_back(Prefix(text));
    longest = std::max(longest, prefixes.back().size());
  }
  for (std::size_t m = 1; m <= longest; ++m) {
    std::size_t previous = texts.size();
    for (std::size_t k = 0; k < texts.size(); ++k) {
      if (prefixes[k].size() < m) continue;
      if (previous < texts.size()) {
        ASSERT_LE(prefixes[previous].compare(0, m, prefixes[k], 0, m), 0)
            << ToUtf8(texts[previous]) << " / " << ToUtf8(texts[k]);
      }
      previous = k;
    }
  }
}

// Printable ASCII, the katakana letters, and the marks that weigh as the letter before them.
std::u16string CommonCharacters() {
  std::u16string alphabet;
  for (char16_t c = 0x20; c <= 0x7E; ++c) alphabet += c;
  for (char16_t c = 0x30A1; c <= 0x30F6; ++c) alphabet += c;
  return alphabet + u"ーヽヾ";
}

TEST(TextCompare, KeyPrefixesOfEveryPairOfCommonCharactersFollowTheOrder) {
  std::vector<std::u16string> texts;
  for (char16_t a : CommonCharacters()) {
    for (char16_t b : CommonCharacters()) texts.push_back({a, b});
  }
  ExpectPrefixesInOrder(texts);
}

// Every mark between any two of those characters: the mark's weight comes from the letter
// before it, and the letter after it keeps its own.
TEST(TextCompare, KeyPrefixesOfEveryMarkBetweenCommonCharactersFollowTheOrder) {
  std::vector<std::u16string> texts;
  for (char16_t a : CommonCharacters()) {
    for (char16_t mark : {u'ー', u'ヽ', u'ヾ'}) {
      for (char16_t b : CommonCharacters()) texts.push_back({a, mark, b});
    }
  }
  ExpectPrefixesInOrder(texts);
}

// Every hyphen, apostrophe or control character between any two of those characters, and before
// a mark: the prefix passes over it, and the mark after it has no rank of its own.
TEST(TextCompare, KeyPrefixesOfEverySkippedCharacterBetweenCommonCharactersFollowTheOrder) {
  std::vector<std::u16string> texts;
  for (char16_t a : CommonCharacters()) {
    for (char16_t skipped : {u'-', u'\'', u'‐', u'\x01'}) {
      for (char16_t b : CommonCharacters()) texts.push_back({a, skipped, b});
      texts.push_back({skipped, a});
      texts.push_back({a, skipped});
    }
  }
  ExpectPrefixesInOrder(texts);
}

// The same on short texts mixing those characters with ones that merge, contract or take their
// neighbour's weight, all pairs of a random sample.
TEST(TextCompare, KeyPrefixesFollowTheOrderBesideMarksAndContractions) {
  const std::u16string alphabet =
      U("aAlL·ａＡｶﾞｰーｰヽヾゝゞあアかカがガｶﾟぱパはハ゛゜\u3099\u0301ンッァ1１,\"亜漢 　--'‐");
  std::mt19937 rng(5);
  std::vector<std::u16string> texts;
  for (int i = 0; i < 400; ++i) {
    std::u16string s;
    for (int n = 1 + static_cast<int>(rng() % 5); n > 0; --n)
      s += alphabet[rng() % alphabet.size()];
    texts.push_back(s);
  }
  ExpectDecidingPrefixesInOrder(texts);
}

// Long texts, of fields like a CSV line's, that share heads and part at every point: the prefixes
// of texts longer than any key prefix follow the order too.
TEST(TextCompare, KeyPrefixesOfLongLinesFollowTheOrder) {
  // Every other tail holds no comma or quote, so that a line's last ones may come early.
  const std::u16string alphabets[] = {U("あアカガｶﾞー亜1１a-,\""), U("あアカガｶﾞー亜1１a-'")};
  std::mt19937 rng(3);
  const std::u16string head = U("\"あい-う\",\"カー亜\",");
  std::vector<std::u16string> texts;
  for (int i = 0; i < 300; ++i) {
    std::u16string s;
    for (int copies = static_cast<int>(rng() % 6); copies > 0; --copies) s += head;
    if (i % 3 == 0) s += U("\"あ\",");
    const std::u16string& alphabet = alphabets[i % 2];
    for (int n = 1 + static_cast<int>(rng() % 80); n > 0; --n)
      s += alphabet[rng() % alphabet.size()];
    texts.push_back(s);
  }
  ExpectDecidingPrefixesInOrder(texts);
}

// A group's order, by whole keys or by comparisons, is the comparison of folded texts.
TEST(TextCompare, GroupOrderByKeysOrComparisonsIsTheComparison) {
  const std::u16string alphabet = U("aAｶﾞガカかーｰ-'‐ﾊﾟぱ ,，1１ヷ亜漢\"");
  std::mt19937 rng(9);
  std::vector<std::u16string> folded;
  for (int i = 0; i < 120; ++i) {
    std::u16string s;
    for (int n = static_cast<int>(rng() % 6); n > 0; --n) s += alphabet[rng() % alphabet.size()];
    folded.push_back(FoldText(s));
  }
  // One order weighs a group, then shorter ones of other texts, as the sort reuses it; a pair
  // is compared without keys.
  const std::vector<std::u16string> later(folded.rbegin(), folded.rbegin() + 40);
  const std::vector<std::u16string> pair(folded.begin() + 3, folded.begin() + 5);
  const std::vector<std::u16string>* const groups[] = {&folded, &later, &pair, &later};
  for (bool by_keys : {false, true}) {
    FoldedTextsOrder order(by_keys);
    for (const std::vector<std::u16string>* group : groups) {
      order.Weigh(*group);
      for (std::size_t a = 0; a < group->size(); ++a) {
        for (std::size_t b = 0; b < group->size(); ++b) {
          ASSERT_EQ(order.Compare(a, b), CompareFoldedTexts((*group)[a], (*group)[b]))
              << by_keys << " " << ToUtf8((*group)[a]) << " / " << ToUtf8((*group)[b]);
        }
      }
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
