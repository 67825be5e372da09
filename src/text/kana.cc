#include "text/kana.h"

namespace sorubex {
namespace {

// U+FF61 to U+FF9F in order.
constexpr char16_t kWideKatakana[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
    u"ハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
static_assert(sizeof(kWideKatakana) / sizeof(char16_t) == 0xFF9F - 0xFF61 + 2);

}  // namespace

char16_t WideKatakana(char16_t c) {
  if (c < 0xFF61 || c > 0xFF9F) return 0;
  return kWideKatakana[c - 0xFF61];
}

char16_t VoicedKatakana(char16_t c) {
  // カ..ヂ: the unvoiced letters sit at odd offsets from カ, each followed by its voiced form.
  if (c >= u'カ' && c <= u'チ') return (c - u'カ') % 2 == 0 ? static_cast<char16_t>(c + 1) : 0;
  switch (c) {
    case u'ツ':
    case u'テ':
    case u'ト':
    case u'ハ':
    case u'ヒ':
    case u'フ':
    case u'ヘ':
    case u'ホ':
    case u'ヽ':
      return static_cast<char16_t>(c + 1);
    case u'ウ':
      return u'ヴ';
    case u'ワ':
      return u'ヷ';
    case u'ヰ':
      return u'ヸ';
    case u'ヱ':
      return u'ヹ';
    case u'ヲ':
      return u'ヺ';
    default:
      return 0;
  }
}

char16_t SemiVoicedKatakana(char16_t c) {
  switch (c) {
    case u'ハ':
    case u'ヒ':
    case u'フ':
    case u'ヘ':
    case u'ホ':
      return static_cast<char16_t>(c + 2);
    default:
      return 0;
  }
}

}  // namespace sorubex
