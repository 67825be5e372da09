/*
 * Turns a drug's kana name into its reading key: the name is put in katakana without its double
 * quotes, then FinishKeyFromKana makes the key under rules built once from the prefix table.
 */
#include "price/price_key.h"

#include "text/character_folds.h"

namespace sorubex {

// A longer prefix stands before the one it begins with, as ﾏﾂｳﾗﾉ before ﾏﾂｳﾗ. The header repeats
// the count; a shorter list would still compile, ending in empty views, which every text starts
// with.
const std::array<std::u16string_view, 69> PriceKanaPrefixes = {
    u"-",
    u"DL-",
    u"D-",
    u"L-",
    u"S-",
    u"JMS",
    u"JPS",
    u"KTS",
    u"ｲﾏｽﾞ",
    u"ｴﾝｻﾝ",
    u"ｶｲﾄｳ",
    u"ｶｹﾂｹﾝ",
    u"ｶﾝｿｳｼﾞｬｸﾄﾞｸﾅﾏ",
    u"ｶﾝｿｳﾉｳｼｭｸ",
    u"ｶﾝｿｳ",
    u"ｶﾝﾄﾞｳﾁｭｳﾖｳ",
    u"ｶﾞﾝｿｳﾖｳ",
    u"ｶﾞﾝ.ｼﾞｶﾖｳ",
    u"ｶﾞﾝｶﾖｳ",
    u"ｷｮｸﾏﾖｳ",
    u"ｹｲｺｳﾖｳ",
    u"ｹﾝｹﾂ",
    u"ｻﾝﾌｼﾞﾝｶﾖｳ",
    u"ｼｶﾖｳ",
    u"ｼﾞｶﾖｳ",
    u"ｼｮｳﾆﾖｳ",
    u"ｼﾞｬｸ",
    u"ｼﾝﾀﾞﾝﾖｳ",
    u"ｼﾞｮｳﾁｭｳﾖｳ",
    u"ｼﾞｮｳﾁｭｳ",
    u"ｽｲｶﾞｲﾌﾞﾝﾋﾟｷｷﾉｳｹﾝｻﾖｳ",
    u"ｽｲｶﾞｲﾌﾞﾝﾋﾟｷﾉｳｹﾝｻﾖｳ",
    u"ｽｲﾖｳｾｲ",
    u"ﾀｲｺﾄﾞｳﾉ",
    u"ﾁﾘｮｳﾖｳ",
    u"ﾁｭｳｼｬﾖｳ",
    u"ﾁｭｳﾖｳ",
    u"ﾁｮｳｻﾞｲﾖｳ",
    u"ﾁﾝｺｳｾｲｾｲ",
    u"ﾁﾝｺｳ",
    u"ﾂﾑﾗﾉ",
    u"ﾂﾑﾗ",
    u"ﾃﾝﾃｷｼﾞｮｳﾁｭｳﾖｳ",
    u"ﾄｳｾｷﾖｳ",
    u"ﾄﾞｳﾁｭｳﾖｳ",
    u"ﾎﾝｿｳ",
    u"ﾐﾔｻﾞﾜ",
    u"ｳﾁﾀﾞﾉ",
    u"ｴﾋﾞｽ",
    u"ｵｰｽｷﾞ",
    u"ｷﾉｸﾆﾔ",
    u"ｸﾗｼｴ",
    u"ｺｼﾞﾏ",
    u"ｺﾀﾛｰ",
    u"ｻｶﾓﾄ",
    u"ｻﾝﾜ",
    u"ｼﾞｭﾝｾｲ",
    u"ｼﾞｭﾝｺｳ",
    u"ｼｮｳｼｬｶｲﾄｳ",
    u"ﾀｶｻｺﾞ",
    u"ﾂﾙｲﾉ",
    u"ﾃｲｺｸ",
    u"ﾄｳﾖｳ",
    u"ﾄﾁﾓﾄﾉ",
    u"ﾉｳｺｳ",
    u"ﾊﾅｵｳｷﾞ",
    u"ﾎﾘｴ",
    u"ﾏﾂｳﾗﾉ",
    u"ﾏﾂｳﾗ",
};

void MakeKeyFromPriceKana(std::u16string_view text, KanaKeyScratch& scratch, std::u16string& key) {
  static const KanaKeyRules rules(PriceKanaPrefixes, false);
  static const char16_t quote = LoneFold(u'"');
  const char16_t* fold = CharacterFolds();
  std::u16string& name = scratch.name;
  name.resize(text.size());
  char16_t* out = name.data();
  for (char16_t c : text) {
    *out = KatakanaOf(c);
    // Stepping on keeps the character just written; a quote is overwritten by the next one or cut
    // off by the final resize.
    out += fold[*out] != quote;
  }
  name.resize(static_cast<std::size_t>(out - name.data()));
  FinishKeyFromKana(name, rules, scratch, key);
}

}  // namespace sorubex
