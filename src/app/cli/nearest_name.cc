/*
 * Finds the known name closest to a typed one by measuring the edit distance to each and keeping
 * the best within a limit set by that name's length, comparing bytes with ASCII case ignored.
 */
#include "app/cli/nearest_name.h"

#include <algorithm>
#include <string>
#include <vector>

namespace sorubex {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Edits from a to b, a swap of neighbours counting as one (optimal string alignment).
std::size_t EditDistance(std::string_view a, std::string_view b) {
  const std::size_t columns = b.size() + 1;
  // Cell (i, j) holds the distance between the first i bytes of a and the first j of b, row by row
  // in one array.
  std::vector<std::size_t> d((a.size() + 1) * columns);
  auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * columns + j]; };
  for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
  for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + change});
      // "pirce" against "price" costs 1 through this swap, where two changes would cost 2.
      if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) &&
          Lower(a[i - 2]) == Lower(b[j - 1])) {
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
      }
    }
  }
  return at(a.size(), b.size());
}

}  // namespace

std::optional<std::string_view> NearestName(std::string_view typed,
                                            std::span<const std::string_view> known) {
  std::optional<std::string_view> nearest;
  std::size_t best = 0;
  for (std::string_view name : known) {
    const std::size_t distance = EditDistance(typed, name);
    const std::size_t allowed = name.size() <= 5 ? 1 : 2;
    // `best` means something only once `nearest` is set; >= keeps the earlier of two equal names.
    if (distance > allowed || (nearest && distance >= best)) continue;
    nearest = name;
    best = distance;
  }
  return nearest;
}

}  // namespace sorubex
