// The kana keys as their steps read, one plain replacement after another, for checking the
// builders (which fuse and skip steps) against them on random names.
#pragma once

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reading/kana_key.h"
#include "text/text_compare.h"

namespace sorubex::testing {

// MakeKeyFromKana's steps after the head step.
inline std::u16string StepwiseFinishKanaKey(std::u16string text,
                                            std::span<const std::u16string_view> prefixes,
                                            bool hyphen_as_long_vowel) {
  const auto is_digit = [](char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９');
  };
  if (!text.empty() && is_digit(text[0]) &&
      !TextEquals(std::u16string_view(text).substr(0, 4), u"5-FU")) {
    std::size_t end = std::u16string::npos;
    for (std::u16string_view sign : {std::u16string_view(u"%"), std::u16string_view(u"G")}) {
      if (auto found = TextFind(text, sign, 1)) end = std::min(end, found->end);
    }
    if (end == std::u16string::npos) {
      text.clear();
    } else {
      text.erase(0, end);
    }
  }
  for (std::u16string_view prefix : prefixes) {
    if (TextStartsWith(text, prefix)) TextReplaceAllInPlace(text, prefix, u"");
  }
  for (const Replacement& row : LetterReadings) TextReplaceAllInPlace(text, row.from, row.to);
  for (const Replacement& row : SmallKanaNarrow) TextReplaceAllInPlace(text, row.from, row.to);
  if (hyphen_as_long_vowel) TextReplaceAllInPlace(text, u"-", u"ｰ");
  std::u16string key = ToHiragana(ToWide(text));
  if (auto length = TextStartsWith(key, u"ー")) key.erase(0, *length);
  return key;
}

// The head step of the DI kana key: a head in parentheses goes, then ToKatakana.
inline std::u16string StepwiseKanaHead(std::u16string_view text) {
  if (TextStartsWith(text, u"(")) {
    if (auto close = TextFind(text, u")")) return ToKatakana(text.substr(close->end));
  }
  return ToKatakana(text);
}

// Random names that run into every step: digits, signs and quotes of both widths, letters of
// every case and width (and characters that fold to letters), kana in every form, loose and
// combining sound marks, and whole prefixes in half width, full width and hiragana.
class RandomKanaNames {
 public:
  RandomKanaNames(std::span<const std::u16string_view> prefixes, unsigned seed) : rng_(seed) {
    for (std::u16string_view prefix : prefixes) {
      pieces_.emplace_back(prefix);
      pieces_.push_back(ToWide(prefix));
      pieces_.push_back(ToHiragana(ToWide(prefix)));
    }
    for (std::u16string_view piece : {u"5-FU", u"５－ｆｕ", u"ﾂﾑﾗﾉ", u"(ｾｲ)", u"10%"}) {
      pieces_.emplace_back(piece);
    }
  }

  std::u16string Next() {
    static constexpr std::u16string_view kCharacters =
        u"ｱｲｳｶｷｼｽﾁﾂﾃﾄﾉﾊﾌﾎﾏﾗﾜﾝｦﾞﾟｧｨｩｪｫｯｬｭｮｰ-－ー\"＂(（)）%％GgＧｇ"
        u"05５９FfＦUuＵaAｚＺKk\u212A\u017Fsw .．、,゛゜\u3099\u309Aぁっかはアァッカハウヽ漢";
    static constexpr std::u16string_view kDigits = u"15５";
    std::u16string name;
    if (rng_() % 4 == 0) name += kDigits[rng_() % kDigits.size()];
    for (int n = static_cast<int>(rng_() % 7); n > 0; --n) {
      if (rng_() % 3 == 0) {
        name += pieces_[rng_() % pieces_.size()];
      } else {
        name += kCharacters[rng_() % kCharacters.size()];
      }
    }
    return name;
  }

 private:
  std::mt19937 rng_;
  std::vector<std::u16string> pieces_;
};

}  // namespace sorubex::testing
