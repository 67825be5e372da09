// Kana facts shared by the text comparison and the reading keys.
#pragma once

namespace sorubex {

// Full-width form of a half-width katakana letter, mark or punctuation (U+FF61 to U+FF9F);
// 0 for any other character. The sound marks ﾞ and ﾟ become the spacing marks ゛ and ゜.
char16_t WideKatakana(char16_t c);

// The katakana with the voiced (゛) or semi-voiced (゜) sound mark merged in; 0 where the letter
// has no such form. カ -> ガ, ハ -> パ, ウ -> ヴ, ワ -> ヷ.
char16_t VoicedKatakana(char16_t c);
char16_t SemiVoicedKatakana(char16_t c);

}  // namespace sorubex
