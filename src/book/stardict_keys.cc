#include "book/stardict_keys.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "reading/kana_key.h"
#include "text/kana.h"

namespace sorubex {

namespace {

bool IsHalfWidthKana(char16_t c) { return c >= 0xFF61 && c <= 0xFF9F; }

// As ToHiragana, a character at a time.
char16_t HiraganaOf(char16_t c) {
  return c >= 0x30A1 && c <= 0x30F6 ? static_cast<char16_t>(c - 0x60) : c;
}

// Full-width U+FF01..U+FF5E as ASCII U+0021..U+007E and U+3000 as a blank; the rest unchanged.
char16_t NarrowAsciiOf(char16_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char16_t>(c - 0xFEE0);
  return c == 0x3000 ? u' ' : c;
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

// Half-width katakana (U+FF61..U+FF9F) as full-width, the rest (half-width ASCII among it)
// unchanged, in place of what `wide` held.
void WidenKana(std::u16string_view text, std::u16string& wide) {
  wide.clear();
  std::size_t at = 0;
  while (at < text.size()) {
    const bool kana = IsHalfWidthKana(text[at]);
    std::size_t end = at;
    while (end < text.size() && IsHalfWidthKana(text[end]) == kana) ++end;
    // ToWide merges a sound mark into the letter before it, so it gets whole runs of kana.
    const std::u16string_view run = text.substr(at, end - at);
    if (kana) {
      wide += ToWide(run);
    } else {
      wide += run;
    }
    at = end;
  }
}

// The katakana of `wide` in half width, then with full-width ASCII narrowed: the spelling a
// half-width keyboard types. Written from `out` on; the end returned.
char16_t* PutHalfWidth(std::u16string_view wide, char16_t* out) {
  const std::array<HalfWidth, 0x100>& table = HalfWidthKana();
  for (char16_t c : wide) {
    const char16_t katakana = KatakanaOf(c);
    const HalfWidth half =
        katakana >= 0x3000 && katakana <= 0x30FF ? table[katakana - 0x3000] : HalfWidth{};
    if (half.letter == 0) {
      *out++ = NarrowAsciiOf(katakana);
      continue;
    }
    *out++ = half.letter;
    if (half.mark != 0) *out++ = half.mark;
  }
  return out;
}

}  // namespace

std::size_t KeySpellingList::KeepOnce(std::size_t start, std::size_t end) {
  const std::u16string_view spelling = std::u16string_view(text_).substr(start, end - start);
  for (std::size_t i = 0; i < size(); ++i) {
    // By their bytes: char16_t's own compare goes a character at a time.
    const std::u16string_view other = (*this)[i];
    if (other.size() == spelling.size() &&
        std::memcmp(other.data(), spelling.data(), spelling.size() * sizeof(char16_t)) == 0) {
      return start;
    }
  }
  ends_.push_back(static_cast<std::uint32_t>(end));
  return end;
}

void KeySpellingList::Make(std::u16string_view key) {
  ends_.clear();
  if (key.empty()) return;
  WidenKana(key, wide_);
  // Room for all: the key, the two kana spellings, the half-width one (a sound mark a character
  // of its own), and the first three narrowed. It is written in place and never shrinks, so a
  // key no longer than one before it writes into room already made.
  const std::size_t room = 2 * key.size() + 6 * wide_.size();
  if (text_.size() < room) text_.resize(room);
  char16_t* const text = text_.data();
  // Each spelling is written from where the last one kept ends, to `written`.
  std::size_t end = 0;
  const auto keep = [&](const char16_t* written) {
    end = KeepOnce(end, static_cast<std::size_t>(written - text));
    return text + end;
  };
  char16_t* out = keep(std::copy(key.begin(), key.end(), text));
  for (char16_t c : wide_) *out++ = HiraganaOf(c);
  out = keep(out);
  for (char16_t c : wide_) *out++ = KatakanaOf(c);
  out = keep(out);
  const std::size_t kana_spellings = size();
  out = keep(PutHalfWidth(wide_, out));
  for (std::size_t i = 0; i < kana_spellings; ++i) {
    for (char16_t c : (*this)[i]) *out++ = NarrowAsciiOf(c);
    out = keep(out);
  }
}

std::vector<std::u16string> KeySpellings(std::u16string_view key) {
  KeySpellingList list;
  list.Make(key);
  std::vector<std::u16string> spellings;
  for (std::size_t i = 0; i < list.size(); ++i) spellings.emplace_back(list[i]);
  return spellings;
}

}  // namespace sorubex
