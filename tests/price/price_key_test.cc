#include "price/price_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "di/reading_key.h"
#include "reading/stepwise_kana_key.h"
#include "text/text_compare.h"
#include "text/utf.h"

namespace sorubex {
namespace {

std::u16string U(std::string_view utf8) { return FromUtf8(utf8); }

// Appended piece by piece: a chain of operator+ sets off a false -Wrestrict in GCC 12 at -O3.
std::u16string Quoted(std::u16string_view text) {
  std::u16string quoted(1, u'"');
  quoted += text;
  quoted += u'"';
  return quoted;
}

std::u16string PriceKey(std::u16string_view text) {
  KanaKeyScratch scratch;
  std::u16string key;
  MakeKeyFromPriceKana(text, scratch, key);
  return key;
}

std::u16string KanaKey(std::u16string_view text) {
  KanaKeyScratch scratch;
  std::u16string key;
  MakeKeyFromKana(text, scratch, key);
  return key;
}

TEST(PriceKey, AgainstTheDiKanaKey) {
  struct {
    const char* name;
    const char* key;
    bool same_as_kana_key;
    const char* kana_key;  // MakeKeyFromKana of the name where it differs
  } cases[] = {
      {"ﾂﾑﾗﾉｶｯｺﾝﾄｳ", "かつこんとう", false, "のかつこんとう"},
      {"ｳﾁﾀﾞﾉｶｯｺﾝﾄｳ", "かつこんとう", false, "うちだのかつこんとう"},
      {"5-FUｻﾝﾌﾟﾙ", "５－えふゆうさんぷる", false, "５ーえふゆうさんぷる"},
      {"ﾌﾞﾄﾞｳﾄｳ-ﾅﾄﾘｳﾑ", "ぶどうとう－なとりうむ", false, "ぶどうとうーなとりうむ"},
      {"(ｾｲ)ｻﾝﾌﾟﾙ", "（せい）さんぷる", false, "さんぷる"},
      {"-ｱﾐﾉ-ｻﾝ", "あみのさん", true, nullptr},
      {"10%ﾌﾞﾄﾞｳﾄｳ", "ぶどうとう", true, nullptr},
      {"1ﾊﾞｲ", "", true, nullptr},
      {"KTSｾｲｼｮｸ", "せいしよく", true, nullptr},
  };
  for (const auto& c : cases) {
    const std::u16string name = U(c.name);
    // Column 6 arrives in its double quotes; the key is the same without them.
    EXPECT_EQ(ToUtf8(PriceKey(Quoted(name))), c.key) << c.name;
    EXPECT_EQ(ToUtf8(PriceKey(name)), c.key) << c.name;
    const std::u16string kana_key = KanaKey(name);
    if (c.same_as_kana_key) {
      EXPECT_EQ(ToUtf8(kana_key), c.key) << c.name;
    } else {
      EXPECT_NE(ToUtf8(kana_key), c.key) << c.name;
      EXPECT_EQ(ToUtf8(kana_key), c.kana_key) << c.name;
    }
  }
}

TEST(PriceKey, Steps) {
  struct {
    const char* column;
    const char* key;
  } cases[] = {
      {"\"5%ﾌﾞﾄﾞｳﾄｳ\"", "ぶどうとう"},  // quotes go before the number is looked at
      {"＂ｻﾝ\"ﾌﾟﾙ＂", "さんぷる"},      // every quote, either width
      {"\"\"", ""},
      {"", ""},
      {"\"ﾏﾂｳﾗﾉｻﾝ\"", "さん"},
      {"\"ﾏﾂｳﾗｻﾝ\"", "さん"},
      {"\"ｶﾝｿｳﾉｳｼｭｸｻﾝ\"", "さん"},
      {"\"ｺﾀﾛｰｻﾝ\"", "さん"},
      {"\"ｻﾝｺﾀﾛｰ\"", "さんこたろー"},  // a prefix not at the start stays
      {"\"ｼｮｳｼｬｶｲﾄｳﾉｳｺｳｻﾝ\"", "さん"},
      {"\"ｱ-ｲ\"", "あ－い"},
      {"\"ｰｱ\"", "あ"},
      {"\"(ｾｲｻﾝ\"", "（せいさん"},
      {"\"ｻﾝﾌﾟﾙ5MG\"", "さんぷる５えむじー"},
      {"\"ｻﾝﾌﾟﾙ ｼﾞｮｳ\"", "さんぷる　じよう"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf8(PriceKey(U(c.column))), c.key) << c.column;
  }
}

// A prefix followed by a longer prefix that begins with it would never see the longer one
// whole.
void ExpectLongerPrefixesFirst(std::span<const std::u16string_view> prefixes) {
  for (std::size_t i = 0; i < prefixes.size(); ++i) {
    for (std::size_t j = i + 1; j < prefixes.size(); ++j) {
      EXPECT_FALSE(TextStartsWith(prefixes[j], prefixes[i]))
          << ToUtf8(prefixes[i]) << " before " << ToUtf8(prefixes[j]);
    }
  }
}

TEST(PriceKey, PrefixTables) {
  ExpectLongerPrefixesFirst(KanaPrefixes);
  ExpectLongerPrefixesFirst(PriceKanaPrefixes);
  // The DI prefixes all come along, in their order.
  auto next = PriceKanaPrefixes.begin();
  for (std::u16string_view prefix : KanaPrefixes) {
    next = std::find(next, PriceKanaPrefixes.end(), prefix);
    ASSERT_NE(next, PriceKanaPrefixes.end()) << ToUtf8(prefix);
  }
}

// The price key, fused and skipping what cannot match, gives what its steps give one replacement
// after another, whatever the reused buffer held before.
TEST(PriceKey, SameAsItsStepsInTurn) {
  testing::RandomKanaNames names(PriceKanaPrefixes, 23);
  std::u16string key = u"ｻﾝﾌﾟﾙ";
  KanaKeyScratch scratch;
  for (int round = 0; round < 30000; ++round) {
    const std::u16string name = names.Next();
    std::u16string head = ToKatakana(name);
    TextReplaceAllInPlace(head, u"\"", u"");
    const std::string expected =
        ToUtf8(testing::StepwiseFinishKanaKey(head, PriceKanaPrefixes, false));
    MakeKeyFromPriceKana(name, scratch, key);
    ASSERT_EQ(ToUtf8(key), expected) << ToUtf8(name);
  }
}

// Only a long name's head is looked at for a prefix, but a prefix that begins it still goes
// wherever it stands, and one that stands only further on stays.
TEST(PriceKey, LongNames) {
  const auto times = [](std::u16string_view piece, std::size_t n) {
    std::u16string text;
    for (std::size_t i = 0; i < n; ++i) text += piece;
    return text;
  };
  constexpr std::size_t kTimes = 200'000;
  const struct {
    std::u16string_view piece;
    std::u16string_view key;
  } cases[] = {
      {u"ﾂﾑﾗﾉｶｯｺﾝﾄｳ", u"かつこんとう"},
      {u"ﾂﾑﾗﾉﾎﾝｿｳｶｯｺﾝﾄｳ", u"かつこんとう"},  // its removal lays bare a later prefix
      {u"ｶｯｺﾝﾄｳﾂﾑﾗﾉ", u"かつこんとうつむらの"},
      {u"ｶﾞﾝｶﾖｳﾊﾞﾌﾟ", u"ばぷ"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PriceKey(times(c.piece, kTimes)), times(c.key, kTimes)) << ToUtf8(c.piece);
  }
  // Random names strung together, far longer than any prefix, against the steps in turn.
  testing::RandomKanaNames names(PriceKanaPrefixes, 5);
  for (int round = 0; round < 200; ++round) {
    std::u16string name;
    for (int i = 0; i < 40; ++i) name += names.Next();
    std::u16string head = ToKatakana(name);
    TextReplaceAllInPlace(head, u"\"", u"");
    ASSERT_EQ(ToUtf8(PriceKey(name)),
              ToUtf8(testing::StepwiseFinishKanaKey(head, PriceKanaPrefixes, false)))
        << ToUtf8(name);
  }
}

}  // namespace
}  // namespace sorubex
