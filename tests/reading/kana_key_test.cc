#include "reading/kana_key.h"

#include <gtest/gtest.h>

#include <array>

#include "text/utf.h"

namespace sorubex {
namespace {

std::u16string U(std::string_view utf8) { return FromUtf8(utf8); }

TEST(KanaForms, Conversions) {
  struct {
    std::u16string (*convert)(std::u16string_view);
    const char* text;
    const char* result;
  } cases[] = {
      {ToWide, "ｶﾞﾊﾟｳﾞﾜﾞ", "ガパヴヷ"},
      {ToWide, "ｱﾞｶﾟ", "ア゛カ゜"},  // letters without that form keep the mark apart
      {ToWide, "ｶﾞﾞ", "ガ゛"},
      {ToWide, "ﾞｶ", "゛カ"},
      {ToWide, "カﾞ", "カ゛"},  // only a half-width letter takes a half-width mark
      {ToWide, "ｰ｡｢｣､･ｦｧ", "ー。「」、・ヲァ"},
      {ToWide, "A z!~", "Ａ\u3000ｚ！～"},
      {ToWide, "-0,\"", "－０，＂"},
      {ToWide, "かな漢字\u3000ー", "かな漢字\u3000ー"},
      {ToHiragana, "ァヴヵヶ", "ぁゔゕゖ"},
      {ToHiragana, "ヷー・ヽｱ", "ヷー・ヽｱ"},
      {ToKatakana, "ぁゔゕゖ", "ァヴヵヶ"},
      {ToKatakana, "ゝ゛ーｱa", "ゝ゛ーｱa"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf8(c.convert(U(c.text))), c.result) << c.text;
  }
}

// A prefix that begins with a voiced or semi-voiced letter is found in a text that writes that
// letter in half width with its mark apart: the text's first character alone is the plain
// letter, so the rules must count the plain letter as a possible beginning too. No other prefix
// of these rules begins with the plain letter, which would hide a lapse.
TEST(KanaKeyRules, VoicedPrefixFoundBehindItsHalfWidthLetter) {
  static constexpr std::array<std::u16string_view, 2> kPrefixes = {u"ｶﾞﾝ", u"ﾊﾟｯｸ"};
  const KanaKeyRules rules(kPrefixes, true);
  KanaKeyScratch scratch;
  struct {
    const char* text;
    const char* rest;  // after RemovePrefixes
    const char* key;   // FinishKeyFromKana
  } cases[] = {
      {"ｶﾞﾝｻﾝ", "ｻﾝ", "さん"},         // the letter, then its mark
      {"ﾊﾟｯｸｻﾝ", "ｻﾝ", "さん"},        // semi-voiced
      {"ガンサン", "サン", "さん"},    // the merged letter
      {"がんｻﾝｶﾞﾝ", "ｻﾝ", "さん"},     // once it begins the text, every occurrence goes
      {"ｶﾝｻﾝ", "ｶﾝｻﾝ", "かんさん"},    // the plain letter alone is no match
      {"ｻﾝｶﾞﾝ", "ｻﾝｶﾞﾝ", "さんがん"},  // nor a prefix that does not begin the text
  };
  for (const auto& c : cases) {
    std::u16string text = U(c.text);
    rules.RemovePrefixes(text, scratch);
    EXPECT_EQ(ToUtf8(text), c.rest) << c.text;
    std::u16string name = U(c.text);
    std::u16string key;
    FinishKeyFromKana(name, rules, scratch, key);
    EXPECT_EQ(ToUtf8(key), c.key) << c.text;
  }
}

}  // namespace
}  // namespace sorubex
