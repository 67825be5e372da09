#include "text/first_level_ranks.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "text/skipped_characters.h"

namespace sorubex {
namespace {

// The characters of reading keys and of the codes and quotes around them, as the fold leaves
// them: printable ASCII and the katakana letters, but the hyphen and the apostrophe, which
// weigh only where the rest of two texts is equal.
bool InRankedRepertoire(char16_t c) {
  return ((c >= 0x20 && c <= 0x7E) || (c >= 0x30A1 && c <= 0x30F6)) && !IsSkipped(c);
}

// Each ranked character's rank from its weight alone, and each mark's at a text's start, where
// nothing comes before it; false when the weights need more than one byte of ranks. `letters`
// gets each rank that a letter has, with one such letter, in rank order.
bool RankAlone(const FirstLevelWeigher& weigher, FirstLevelRanks& ranks,
               std::vector<std::pair<std::uint8_t, char16_t>>& letters) {
  std::vector<std::pair<std::string, char16_t>> weights;
  auto weigh = [&](char16_t c) {
    std::string weight = weigher.alone(c);
    if (!weight.empty()) weights.emplace_back(std::move(weight), c);
  };
  for (std::uint32_t c = 0; c < 65536; ++c) {
    if (InRankedRepertoire(static_cast<char16_t>(c))) weigh(static_cast<char16_t>(c));
  }
  for (char16_t mark : FirstLevelRanks::kMarks) weigh(mark);
  std::sort(weights.begin(), weights.end());
  unsigned rank = 0;
  letters.clear();
  for (std::size_t k = 0; k < weights.size(); ++k) {
    if (k == 0 || weights[k].first != weights[k - 1].first) ++rank;
    if (rank > 255) return false;
    const char16_t c = weights[k].second;
    if (FirstLevelRanks::IsMark(c)) {
      ranks.at_start[FirstLevelRanks::MarkIndex(c)] = static_cast<std::uint8_t>(rank);
      continue;
    }
    ranks.alone[c] = static_cast<std::uint8_t>(rank);
    if (letters.empty() || letters.back().first != rank)
      letters.emplace_back(static_cast<std::uint8_t>(rank), c);
  }
  return true;
}

// The rank a mark weighs as after `before`: that of the letter which, after `before`, compares
// equal to it at the first level, found by halving the letters' ranks; else its own rank
// `own` where it keeps its own weight there (after ン, say); else 0.
std::uint8_t RankAfter(const FirstLevelWeigher& weigher, char16_t before, char16_t mark,
                       std::uint8_t own,
                       const std::vector<std::pair<std::uint8_t, char16_t>>& letters) {
  std::size_t low = 0, high = letters.size();
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    const int r = weigher.compare_after(before, mark, letters[mid].second);
    if (r == 0) return letters[mid].first;
    if (r > 0) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return own != 0 && weigher.keeps_own_weight(before, mark) ? own : 0;
}

}  // namespace

std::unique_ptr<FirstLevelRanks> BuildFirstLevelRanks(const FirstLevelWeigher& weigher) {
  auto ranks = std::make_unique<FirstLevelRanks>();
  std::vector<std::pair<std::uint8_t, char16_t>> letters;
  if (!RankAlone(weigher, *ranks, letters)) return nullptr;
  for (std::size_t k = 0; k < std::size(FirstLevelRanks::kMarks); ++k) {
    ranks->after[k].assign(65536, 0);
    for (std::uint32_t c = 0; c < 65536; ++c) {
      // A mark after a mark stays unranked: where the first takes the weight of what came
      // before it, the second may take that weight in turn.
      if (ranks->alone[c] == 0) continue;
      ranks->after[k][c] = RankAfter(weigher, static_cast<char16_t>(c), FirstLevelRanks::kMarks[k],
                                     ranks->at_start[k], letters);
    }
  }
  return ranks;
}

}  // namespace sorubex
