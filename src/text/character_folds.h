// The fold of text_compare.h a character at a time, for scans that match characters against
// their folds without folding the text: the table of single-character folds, the sound marks
// that merge into the letter before them, and which characters fold alone.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/kana.h"

namespace sorubex {

// The fold of each character on its own, as a table indexed by UTF-16 unit.
const char16_t* CharacterFolds();

// The folds of the sound marks, which merge into the letter before them where it has the form.
inline constexpr char16_t kFoldedVoicedMark = u'゛';      // U+309B
inline constexpr char16_t kFoldedSemiVoicedMark = u'゜';  // U+309C

// The folded character that begins at text[i], where one does (as FoldText folds the text), and
// in `width` how many characters of the text it takes: 2 where a sound mark after it merged in.
// Walking a text by these widths reads its fold without making it. `folds` is CharacterFolds().
inline char16_t FoldedCharacterAt(const char16_t* folds, std::u16string_view text, std::size_t i,
                                  std::size_t& width) {
  const char16_t f = folds[text[i]];
  width = 1;
  if (i + 1 == text.size()) return f;
  const char16_t mark = folds[text[i + 1]];
  if (mark != kFoldedVoicedMark && mark != kFoldedSemiVoicedMark) [[likely]]
    return f;
  const char16_t merged = mark == kFoldedVoicedMark ? VoicedKatakana(f) : SemiVoicedKatakana(f);
  if (merged == 0) return f;
  width = 2;
  return merged;
}

// Whether `c` never merges with its neighbours under the fold: its fold is no sound mark, no
// letter that takes one and no letter with one merged in. Punctuation, digits, Latin letters,
// kanji and kana such as ア, ン or ー fold alone; カ, ガ and ﾞ do not. A text matches a run of
// such characters exactly where each of its characters' own fold is theirs, so a scan for them
// tests one character at a time.
bool FoldsAlone(char16_t c);

// The fold of a character that folds alone, to match text characters' CharacterFolds against.
// Throws std::logic_error for any other character, for which such a match would miss merges.
char16_t LoneFold(char16_t c);

}  // namespace sorubex
