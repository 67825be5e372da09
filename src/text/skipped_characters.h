// The characters the Japanese order passes over until the rest of two texts is equal: hyphens,
// dashes, apostrophes and control characters, as Windows' word sort (its default comparison)
// treats them. Such a character weighs nothing where letters, digits and symbols are weighed;
// between texts that are equal without them the text with none sorts first, then the one
// whose first such character stands after more characters, then by their kind (' before -
// before ‐), then the one with fewer.
#pragma once

#include <cstdint>

#include "text/built_once.h"

namespace sorubex {

struct SkippedCharacterTable {
  // 0 for a character that is weighed; else its rank among the skipped ones, from 1, equal
  // for the ones Windows does not tell apart (- and －).
  std::uint8_t rank[65536] = {};
};

SkippedCharacterTable BuildSkippedCharacterTable();

// Asked for at every character of texts compared or ranked.
inline std::uint8_t SkippedRank(char16_t c) {
  return BuiltOnce<SkippedCharacterTable, BuildSkippedCharacterTable>::Get().rank[c];
}
inline bool IsSkipped(char16_t c) { return SkippedRank(c) != 0; }

// The skipped characters with Windows' weights of them, in ascending order of weight; for
// tests that check them against the platform.
struct SkippedCharacter {
  char16_t c;
  std::uint16_t weight;  // the bytes of Windows' word-sort weight: the mark's, then its case
};
const SkippedCharacter* SkippedCharacters(std::size_t& count);

}  // namespace sorubex
