/*
 * Turns UTF-16 text into a book's characters by encoding each unit to CP932 and taking the bytes
 * to JIS by arithmetic. CharacterForms runs every unit through AddEncoded once and keeps the
 * results as a table, which ForEachBookCharacter then reads for each character. The loop comes
 * back here for half-width kana, widened by WideKanaAt before the lookup, and for units the table
 * marks as spelled, which AddSpelled encodes afresh.
 */
#include "book/jis_text.h"

#include <array>
#include <string_view>

#include "text/cp932.h"
#include "text/kana.h"

namespace sorubex {
namespace {

// ASCII 0x20 to 0x7E as the EB library searches it.
constexpr std::array<std::uint16_t, 95> kAsciiJis = {
    0x2121, 0x212a, 0x2149, 0x2174, 0x2170, 0x2173, 0x2175, 0x2147, 0x214a, 0x214b, 0x2176, 0x215c,
    0x2124, 0x215d, 0x2125, 0x213f, 0x2330, 0x2331, 0x2332, 0x2333, 0x2334, 0x2335, 0x2336, 0x2337,
    0x2338, 0x2339, 0x2127, 0x2128, 0x2163, 0x2161, 0x2164, 0x2129, 0x2177, 0x2341, 0x2342, 0x2343,
    0x2344, 0x2345, 0x2346, 0x2347, 0x2348, 0x2349, 0x234a, 0x234b, 0x234c, 0x234d, 0x234e, 0x234f,
    0x2350, 0x2351, 0x2352, 0x2353, 0x2354, 0x2355, 0x2356, 0x2357, 0x2358, 0x2359, 0x235a, 0x214e,
    0x2140, 0x214f, 0x2130, 0x2132, 0x2146, 0x2361, 0x2362, 0x2363, 0x2364, 0x2365, 0x2366, 0x2367,
    0x2368, 0x2369, 0x236a, 0x236b, 0x236c, 0x236d, 0x236e, 0x236f, 0x2370, 0x2371, 0x2372, 0x2373,
    0x2374, 0x2375, 0x2376, 0x2377, 0x2378, 0x2379, 0x237a, 0x2150, 0x2143, 0x2151, 0x2141};

// In the text a narrow ~ is the overline, the character viewers give back as ~; searched, it is
// the wave dash, as the EB library turns a typed ~.
constexpr std::uint16_t kNarrowTilde = 0x2131;

bool InJisX0208(int row) { return (row >= 1 && row <= 8) || (row >= 16 && row <= 84); }

void AddEncoded(char16_t c, std::vector<BookCharacter>& out) {
  char buffer[kCp932MaxBytesPerCharacter];
  char* end = buffer;
  std::size_t bad = 0;
  if (!EncodeCp932(std::u16string_view(&c, 1), end, bad)) {
    out.push_back({BookCharacter::Kind::kGaiji, 0, c});
    return;
  }
  const std::string_view bytes(buffer, static_cast<std::size_t>(end - buffer));
  // A kana CP932 lacks is spelled with several (ゔ as ヴ): each on its own.
  for (std::size_t k = 0; k < bytes.size();) {
    const auto lead = static_cast<std::uint8_t>(bytes[k]);
    if (lead < 0x80) {
      const char16_t ascii = lead >= 0x20 && lead < 0x7f ? lead : u' ';
      out.push_back(
          {BookCharacter::Kind::kNarrow, ascii == u'~' ? kNarrowTilde : AsciiToJis(ascii), 0});
      ++k;
      continue;
    }
    // A half-width kana is a single byte in CP932, so alone it ends here and adds nothing;
    // ForEachBookCharacter widens such units before it looks up their form.
    if (k + 1 >= bytes.size()) break;
    const std::uint16_t jis = ShiftJisToJis(lead, static_cast<std::uint8_t>(bytes[k + 1]));
    if (jis != 0) {
      out.push_back({BookCharacter::Kind::kWide, jis, 0});
    } else {
      out.push_back({BookCharacter::Kind::kGaiji, 0, c});
    }
    k += 2;
  }
}

}  // namespace

// Each lead byte covers two rows of 94 cells. For あ, 0x82 0xA0: row 3, cell 96, which passes 94
// and becomes row 4, cell 2, so the code is 0x2422.
std::uint16_t ShiftJisToJis(std::uint8_t lead, std::uint8_t trail) {
  if (trail < 0x40 || trail == 0x7f || trail > 0xfc) return 0;
  int row = 0;
  if (lead >= 0x81 && lead <= 0x9f) {
    row = (lead - 0x81) * 2 + 1;
  } else if (lead >= 0xe0 && lead <= 0xfc) {
    // The 31 leads from 0x81 to 0x9F cover rows 1 to 62, so 0xE0 goes on at row 63.
    row = (lead - 0xe0) * 2 + 63;
  } else {
    return 0;
  }
  // Trail bytes skip 0x7F, so those above it move down by one more: 0x7E is cell 63 and 0x80 is
  // cell 64.
  int cell = trail - (trail >= 0x80 ? 0x41 : 0x40) + 1;  // 1 to 188 across the two rows
  if (cell > 94) {
    cell -= 94;
    ++row;
  }
  // Checked after the carry into the second row. With row 84 the last accepted, a code's top bit
  // stays clear, which leaves it free for kNarrowForm.
  if (!InJisX0208(row)) return 0;
  return static_cast<std::uint16_t>(((row + 0x20) << 8) | (cell + 0x20));
}

std::uint16_t AsciiToJis(char16_t c) {
  return c >= 0x20 && c <= 0x7e ? kAsciiJis[c - 0x20] : 0x2121;
}

void ToBookCharacters(std::u16string_view text, std::vector<BookCharacter>& out) {
  out.reserve(out.size() + text.size());
  ForEachBookCharacter(text, [&out](const BookCharacter& c) { out.push_back(c); });
}

namespace jis_text_internal {

const CharacterForm* CharacterForms() {
  static const std::vector<CharacterForm> forms = [] {
    std::vector<CharacterForm> table(0x10000);
    std::vector<BookCharacter> one;
    // The counter is wider than char16_t, which would wrap after 0xFFFF and never end the loop.
    for (std::size_t c = 0; c < table.size(); ++c) {
      one.clear();
      AddEncoded(static_cast<char16_t>(c), one);
      // No character at all counts as spelled too, since the form has no other way to say it.
      if (one.size() != 1) {
        table[c] = kSpelledForm;
      } else if (one[0].kind == BookCharacter::Kind::kGaiji) {
        table[c] = kGaijiForm;
      } else if (one[0].kind == BookCharacter::Kind::kNarrow) {
        // A becomes 0x2341 with the top bit set, 0xA341.
        table[c] = static_cast<CharacterForm>(one[0].jis | kNarrowForm);
      } else {
        table[c] = one[0].jis;
      }
    }
    return table;
  }();
  return forms.data();
}

char16_t WideKanaAt(std::u16string_view text, std::size_t at, std::size_t& used) {
  const char16_t wide = WideKatakana(text[at]);
  used = 1;
  if (wide == 0) return text[at];
  if (at + 1 < text.size()) {
    const char16_t mark = text[at + 1];
    const char16_t merged = mark == u'ﾞ'   ? VoicedKatakana(wide)
                            : mark == u'ﾟ' ? SemiVoicedKatakana(wide)
                                           : char16_t{0};
    // Where the kana has no such form the mark is left for the next call: ｶﾞ gives ガ with two
    // units used, ｱﾞ gives ア with one.
    if (merged != 0) {
      used = 2;
      return merged;
    }
  }
  return wide;
}

void AddSpelled(char16_t c, std::vector<BookCharacter>& out) { AddEncoded(c, out); }

}  // namespace jis_text_internal

}  // namespace sorubex
