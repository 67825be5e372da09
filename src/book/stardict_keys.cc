#include "book/stardict_keys.h"

#include <algorithm>
#include <array>

#include "reading/kana_key.h"
#include "text/kana.h"

namespace sorubex {

namespace {

bool IsHalfWidthKana(char16_t c) { return c >= 0xFF61 && c <= 0xFF9F; }

void AddOnce(std::vector<std::u16string>& spellings, std::u16string spelling) {
  if (std::find(spellings.begin(), spellings.end(), spelling) == spellings.end()) {
    spellings.push_back(std::move(spelling));
  }
}

// The half-width spelling of each full-width katakana, mark and punctuation that has one (U+3000
// to U+30FF): the inverse of WideKatakana, a voiced or semi-voiced letter as the letter and its
// mark, as a half-width keyboard types it.
struct HalfWidth {
  char16_t letter = 0;
  char16_t mark = 0;
};

const std::array<HalfWidth, 0x100>& HalfWidthKana() {
  static const std::array<HalfWidth, 0x100> table = [] {
    std::array<HalfWidth, 0x100> t{};
    auto set = [&t](char16_t wide, HalfWidth half) {
      if (wide >= 0x3000 && wide <= 0x30FF && t[wide - 0x3000].letter == 0) t[wide - 0x3000] = half;
    };
    for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) set(WideKatakana(c), {c, 0});
    for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) {
      set(VoicedKatakana(WideKatakana(c)), {c, u'ﾞ'});
      set(SemiVoicedKatakana(WideKatakana(c)), {c, u'ﾟ'});
    }
    return t;
  }();
  return table;
}

}  // namespace

std::u16string NarrowKana(std::u16string_view text) {
  const std::array<HalfWidth, 0x100>& table = HalfWidthKana();
  std::u16string narrow;
  narrow.reserve(text.size());
  for (char16_t c : text) {
    const HalfWidth half = c >= 0x3000 && c <= 0x30FF ? table[c - 0x3000] : HalfWidth{};
    if (half.letter == 0) {
      narrow.push_back(c);
      continue;
    }
    narrow.push_back(half.letter);
    if (half.mark != 0) narrow.push_back(half.mark);
  }
  return narrow;
}

std::u16string NarrowAscii(std::u16string_view text) {
  std::u16string narrow(text);
  for (char16_t& c : narrow) {
    if (c >= 0xFF01 && c <= 0xFF5E) {
      c = static_cast<char16_t>(c - 0xFEE0);
    } else if (c == 0x3000) {
      c = u' ';
    }
  }
  return narrow;
}

std::u16string WideKana(std::u16string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const bool kana = IsHalfWidthKana(text[at]);
    std::size_t end = at;
    while (end < text.size() && IsHalfWidthKana(text[end]) == kana) ++end;
    // ToWide merges a sound mark into the letter before it, so it gets whole runs of kana.
    const std::u16string_view run = text.substr(at, end - at);
    wide += kana ? ToWide(run) : std::u16string(run);
    at = end;
  }
  return wide;
}

std::vector<std::u16string> KeySpellings(std::u16string_view key) {
  std::vector<std::u16string> spellings;
  if (key.empty()) return spellings;
  const std::u16string wide = WideKana(key);
  AddOnce(spellings, std::u16string(key));
  AddOnce(spellings, ToHiragana(wide));
  AddOnce(spellings, ToKatakana(wide));
  const std::size_t kana_spellings = spellings.size();
  AddOnce(spellings, NarrowAscii(NarrowKana(ToKatakana(wide))));
  for (std::size_t i = 0; i < kana_spellings; ++i) AddOnce(spellings, NarrowAscii(spellings[i]));
  return spellings;
}

}  // namespace sorubex
