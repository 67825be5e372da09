// The keys of a book's word indexes, canonicalised as the EB library canonicalises a query under
// the flags the book declares (kIndexFlags): a key typed in hiragana or katakana, half-width or
// full-width, Latin letters in either case, finds the same entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sorubex {

// Katakana converted to hiragana, Latin lower case to upper case, every other fold left as it is
// (marks, long vowels, small and voiced kana); spaces are always deleted by the library for
// these indexes.
inline constexpr std::uint32_t kIndexFlags = 0x055540;

// The longest key a query can be: the library refuses a word of more bytes.
inline constexpr std::size_t kMaxKeyBytes = 254;

// `text` (a headword without its markup, or a reading key) as JIS X 0208 bytes, two a
// character: ASCII as the full-width characters the library searches it as, half-width kana as
// full-width ones, a gaiji as its stand-in; spaces left out, katakana as hiragana, Latin
// letters in upper case; at most kMaxKeyBytes. Empty when nothing is left.
std::string CanonicalKey(std::u16string_view text);

// CanonicalKey(text) appended to `key`, without a string of its own.
void AppendCanonicalKey(std::u16string_view text, std::string& key);

}  // namespace sorubex
