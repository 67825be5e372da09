// The platform's Japanese collation, for folded text: the ja-JP locale's comparison on Windows
// (collation_win32.cc); on Linux ICU's ja collator made to follow it (collation_icu.cc): the
// skipped characters (hyphens, apostrophes: skipped_characters.h) weigh only where the rest is
// equal, the symbols stand in Windows' order (symbol_order.h) and a long-vowel or iteration
// mark weighs as what stands before it. Only the text comparison uses it; it adds the fold and
// the tie-break that make its order total.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorubex {

// Negative, 0 or positive; 0 also for different texts the collation does not tell apart.
int CollateFolded(std::u16string_view a, std::u16string_view b);

// Appends a key whose plain byte order is CollateFolded's order. It ends in its only zero byte,
// so anything appended after it breaks ties only.
void AppendCollationKey(std::u16string_view folded, std::string& key);

// Whether a group of texts sorts faster by their whole keys, made once a text, than by
// comparisons, each of which weighs both texts whole again (Windows).
bool CollationSortsByKeys();

// At most `max_bytes` leading bytes of a key whose plain byte order is CollateFolded's order
// into `out`; returns how many it wrote. `scratch`
// is room a caller reuses over many calls, where the platform makes the whole key first.
std::size_t CollationKeyPrefix(std::u16string_view folded, char* out, std::size_t max_bytes,
                               std::string& scratch);

// One-byte ranks of the first-level weights of the characters the platform's collation weighs
// one at a time: ranks compare as the weights do. Skipped characters have none: the first level
// passes over them. Within a run of such characters (a text's
// head, each character followed by another of them or by the text's end) the collation's first
// level is the run's ranks, so ranks that differ order two texts as the collation does. Tests
// check the table against the collation on every pair of its characters, and on every mark
// between two of them.
struct FirstLevelRanks {
  // Marks whose weight is that of a letter chosen by the character before them.
  static constexpr char16_t kMarks[] = {u'ー', u'ヽ', u'ヾ'};

  std::vector<std::uint8_t> alone = std::vector<std::uint8_t>(65536, 0);  // 0: not ranked
  // after[k][c]: the rank of kMarks[k] after character c; 0 where it has none of the ranks.
  std::vector<std::uint8_t> after[std::size(kMarks)];
  // The rank of kMarks[k] at a text's start, where it has its own weight.
  std::uint8_t at_start[std::size(kMarks)] = {};

  // The index of `c` in kMarks, or std::size(kMarks) when it is no mark.
  static constexpr std::size_t MarkIndex(char16_t c) {
    std::size_t k = 0;
    while (k < std::size(kMarks) && kMarks[k] != c) ++k;
    return k;
  }
  static constexpr bool IsMark(char16_t c) { return MarkIndex(c) < std::size(kMarks); }

  // The rank of `c` after `before` (0 at a text's start), or 0.
  std::uint8_t Of(char16_t before, char16_t c) const {
    if (alone[c] != 0) [[likely]]
      return alone[c];
    const std::size_t k = MarkIndex(c);
    if (k == std::size(kMarks)) return 0;
    return before == 0 ? at_start[k] : after[k][before];
  }
};

// The platform's table, or null where it gives none.
const FirstLevelRanks* FirstLevelRankTable();

// Nothing when the collation works; otherwise a sentence naming what is missing. The functions
// above must not be called then.
std::optional<std::u16string> CollationError();

}  // namespace sorubex
