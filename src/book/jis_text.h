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

// The same characters handed one by one to `take`, without a list: a book's text and keys are
// made of them by the million.
template <typename Take>
void ForEachBookCharacter(std::u16string_view text, Take&& take);

namespace jis_text_internal {

// What a UTF-16 unit is in the book, looked up rather than worked out at every character, in two
// bytes so that the table keeps small in the cache: a wide character's JIS code as it is, a
// narrow one's with the top bit set, kGaijiForm, or kSpelledForm.
using CharacterForm = std::uint16_t;
inline constexpr CharacterForm kGaijiForm = 0;
inline constexpr CharacterForm kSpelledForm = 0xffff;  // CP932 spells it with several (ゔ)
inline constexpr CharacterForm kNarrowForm = 0x8000;

// The form of every unit, 0x0000 to 0xFFFF.
const CharacterForm* CharacterForms();
// The unit text[at] stands for: a half-width kana as the full-width one, merged with the sound
// mark after it where the kana has that form (`used` 2); any other unit as it is (`used` 1).
char16_t WideKanaAt(std::u16string_view text, std::size_t at, std::size_t& used);
// The characters of a kSpelledForm unit.
void AddSpelled(char16_t c, std::vector<BookCharacter>& out);

}  // namespace jis_text_internal

template <typename Take>
void ForEachBookCharacter(std::u16string_view text, Take&& take) {
  namespace internal = jis_text_internal;
  const internal::CharacterForm* const forms = internal::CharacterForms();
  for (std::size_t i = 0; i < text.size();) {
    char16_t c = text[i];
    if (c >= 0xff61 && c <= 0xff9f) [[unlikely]] {
      std::size_t used = 1;
      c = internal::WideKanaAt(text, i, used);
      i += used;
    } else {
      ++i;
    }
    const internal::CharacterForm form = forms[c];
    if (form == internal::kSpelledForm) [[unlikely]] {
      std::vector<BookCharacter> spelled;
      internal::AddSpelled(c, spelled);
      for (const BookCharacter& s : spelled) take(s);
    } else if (form == internal::kGaijiForm) [[unlikely]] {
      take(BookCharacter{BookCharacter::Kind::kGaiji, 0, c});
    } else if ((form & internal::kNarrowForm) != 0) {
      take(BookCharacter{BookCharacter::Kind::kNarrow,
                         static_cast<std::uint16_t>(form & ~internal::kNarrowForm), 0});
    } else {
      take(BookCharacter{BookCharacter::Kind::kWide, form, 0});
    }
  }
}

}  // namespace sorubex
