// The kana steps both reading keys share (the DI kana name's and the price master's): the kana
// and width conversions, the letter and small-kana tables, and the steps that finish a key after
// its head. Every search and replacement compares as text (text/text_compare.h): case, width and
// hiragana/katakana do not count, so a table row written in half-width katakana also matches the
// full-width and hiragana forms.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sorubex {

// Hiragana U+3041..U+3096 become katakana U+30A1..U+30F6; everything else is unchanged.
std::u16string ToKatakana(std::u16string_view text);

// Katakana U+30A1..U+30F6 become hiragana U+3041..U+3096 (so ヴ gives ゔ); everything else,
// ー and ・ among it, is unchanged.
std::u16string ToHiragana(std::u16string_view text);

// ASCII U+0021..U+007E to full width, the blank to U+3000, half-width katakana to full width with
// a half-width sound mark merged into the half-width letter before it where that letter has the
// voiced or semi-voiced form (ｶﾞ -> ガ; ｱﾞ -> ア゛). Everything else is unchanged.
std::u16string ToWide(std::u16string_view text);

// A character of the katakana range ァ..ヺ, ・, ー (U+30A1..U+30FC).
bool IsKatakanaRange(char16_t c);

// The katakana of one hiragana letter; any other character unchanged (ToKatakana by character).
inline char16_t KatakanaOf(char16_t c) {
  return c >= 0x3041 && c <= 0x3096 ? static_cast<char16_t>(c + 0x60) : c;
}

struct Replacement {
  std::u16string_view from;
  std::u16string_view to;
};

// A..Z and their readings in half-width katakana.
extern const std::array<Replacement, 26> LetterReadings;
// Small katakana enlarged, half width.
extern const std::array<Replacement, 9> SmallKanaNarrow;

// Buffers a kana key reuses from one name to the next: each caller that makes keys in turn keeps
// one.
struct KanaKeyScratch {
  std::u16string name;  // for the caller: the name after its head step
  // The prefix step's: the fold of the text's head, where each of its characters starts, a text
  // to build in.
  std::u16string folded;
  std::vector<std::uint32_t> starts;
  std::u16string rest;
};

// What differs between the kana key of the DI data and that of the price master after the
// head step: the prefix table, and whether a surviving hyphen-minus is read as a long vowel.
// Make one once and keep it (a function-local static): it folds its prefixes when made.
class KanaKeyRules {
 public:
  KanaKeyRules(std::span<const std::u16string_view> prefixes, bool hyphen_as_long_vowel);

  // For each prefix in order: if the text begins with it, every occurrence of it goes.
  void RemovePrefixes(std::u16string& text, KanaKeyScratch& scratch) const;
  bool hyphen_as_long_vowel() const { return hyphen_as_long_vowel_; }

 private:
  // The prefixes, in their order, that begin with one folded character.
  struct Group {
    char16_t first;
    std::vector<std::size_t> order;
  };
  const std::vector<std::size_t>* BeginningWith(char16_t first) const;

  std::vector<std::u16string> folded_prefixes_;
  std::vector<Group> groups_;
  // By the fold of a text's first character: whether the text can begin with some prefix.
  std::vector<bool> may_begin_;
  std::size_t head_length_ = 0;  // characters of a text that decide whether a prefix begins it
  bool hyphen_as_long_vowel_;
};

// The kana key steps that follow the head step, in order: leading number, prefixes,
// LetterReadings, SmallKanaNarrow, hyphen-minus to ｰ (if the rules say so), ToWide, ToHiragana,
// one leading ー removed. `text` (which may be scratch.name) is worked on in place; the key
// replaces what `key` held.
void FinishKeyFromKana(std::u16string& text, const KanaKeyRules& rules, KanaKeyScratch& scratch,
                       std::u16string& key);

// Single steps of the kana key.
// A leading number goes up to and including the first "%" or "G" after its first character;
// with neither, nothing is left. Text beginning "5-FU" keeps its number.
void RemoveLeadingNumber(std::u16string& text);
// Removes one leading ー.
void RemoveLeadingLongVowel(std::u16string& text);

}  // namespace sorubex
