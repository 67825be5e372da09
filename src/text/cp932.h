// Microsoft's code page 932 (Shift_JIS with the NEC and IBM extensions).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sorubex {

// Appends the decoded text to `out`. On bytes that are not CP932 text (a NUL byte among them)
// returns false and sets `bad_offset` to the offset of the first byte that does not decode.
bool DecodeCp932(std::string_view bytes, std::u16string& out, std::size_t& bad_offset);

// Appends the CP932 bytes of `text` to `out`. Kana that the code page lacks are written in their
// nearest CP932 spelling (ゔ as ヴ, ヷ as ワ゛, ...). On any other character the code page cannot
// hold returns false and sets `bad_index` to its index in `text`; nothing is ever replaced by "?".
bool EncodeCp932(std::u16string_view text, std::string& out, std::size_t& bad_index);

// The most bytes one character takes: two, or four for a kana spelled out.
inline constexpr std::size_t kCp932MaxBytesPerCharacter = 4;

// The same into memory the caller has made room in (kCp932MaxBytesPerCharacter bytes a
// character): writes from `out` on and moves it past what was written, on failure up to the
// character that could not be written.
bool EncodeCp932(std::u16string_view text, char*& out, std::size_t& bad_index);

// Whether EncodeCp932 would take the whole text; if not, `bad_index` is where it would stop.
bool CanEncodeCp932(std::u16string_view text, std::size_t& bad_index);

}  // namespace sorubex
