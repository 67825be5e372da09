// Text as an EPWING book holds it: JIS X 0208 characters, wide or narrow, and gaiji for the
// characters of CP932 outside JIS X 0208. CP932 is taken to JIS by the Shift_JIS arithmetic,
// never through Unicode (the two disagree on ～, －, ∥ and others).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sorubex {

struct BookCharacter {
  enum class Kind { kWide, kNarrow, kGaiji };
  Kind kind;
  std::uint16_t jis;   // kWide, kNarrow: the JIS X 0208 code (0x2121 to 0x7E7E)
  char16_t character;  // kGaiji: the character
};

// The JIS X 0208 code of a CP932 double-byte character; 0 for one outside JIS X 0208 (NEC row
// 13, the IBM extension, the user-defined area).
std::uint16_t ShiftJisToJis(std::uint8_t lead, std::uint8_t trail);

// The full-width JIS X 0208 character an ASCII character (0x20 to 0x7E) is searched as, by the
// table the EB library turns a query's ASCII with.
std::uint16_t AsciiToJis(char16_t c);

// `text`'s characters as the book shows them: ASCII as narrow JIS X 0208 characters (a tab or a
// control character as a space), half-width kana as the full-width kana, a following sound mark
// merged where the kana has that form, and characters outside JIS X 0208 as gaiji. Appended to
// `out`.
void ToBookCharacters(std::u16string_view text, std::vector<BookCharacter>& out);

}  // namespace sorubex
