// The words a reading key is found by in a StarDict dictionary. A viewer matches a typed word
// exactly (only ASCII case aside), so each spelling a user may type is a word of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorubex {

// The key as written, its hiragana and its katakana (half-width katakana widened first, with
// their sound marks merged), its half-width katakana with ASCII (as a half-width keyboard types
// it), and the first three with full-width ASCII and the ideographic space in their ASCII
// forms; each spelling once, in that order. Nothing for an empty key.
std::vector<std::u16string> KeySpellings(std::u16string_view key);

// Full-width U+FF01..U+FF5E as ASCII U+0021..U+007E and U+3000 as a blank; the rest unchanged.
std::u16string NarrowAscii(std::u16string_view text);

// Full-width katakana, marks and punctuation as their half-width forms (ガ as ｶﾞ), the rest
// unchanged.
std::u16string NarrowKana(std::u16string_view text);

// Half-width katakana (U+FF61..U+FF9F) as full-width, the rest (half-width ASCII among it)
// unchanged.
std::u16string WideKana(std::u16string_view text);

}  // namespace sorubex
