// UTF-8 <-> UTF-16 for terminal output, paths and tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sorubex {

std::string ToUtf8(std::u16string_view text);
// The same appended to `out`, for writers that gather many texts in one string.
void AppendUtf8Text(std::u16string_view text, std::string& out);
std::u16string FromUtf8(std::string_view text);

// The pieces one after another in one string. Messages are built this way: chains of operator+
// on u16string set off a false -Wrestrict in GCC 12 at -O3.
std::u16string JoinText(std::initializer_list<std::u16string_view> pieces);

// A number in decimal digits, as messages show it: "-12", "0", "65536".
std::u16string DecimalText(std::int64_t n);

// Whether the bytes are well-formed UTF-8 holding at least one character of three or four bytes
// (every kana and kanji is one): Japanese text saved as UTF-8. Shift_JIS text with kana or kanji
// is practically never well-formed UTF-8; only short runs of half-width kana can pass as
// sequences of two bytes, which is why those alone do not count.
bool LooksLikeUtf8(std::string_view bytes);

}  // namespace sorubex
