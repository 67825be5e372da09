// The one way both platforms build their FirstLevelRanks, from what their collation tells of
// single characters and of pairs of them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "text/collation.h"

namespace sorubex {

// What a collation says of first-level weights, which is all the ranks are made from.
struct FirstLevelWeigher {
  // The first-level weight of `c` alone, as bytes whose plain order is the weights' order;
  // empty when `c` weighs nothing there.
  std::function<std::string(char16_t c)> alone;
  // The first-level order of the texts {before, a} and {before, b}: negative, 0 or positive.
  std::function<int(char16_t before, char16_t a, char16_t b)> compare_after;
  // Whether `mark` after `before` keeps the weight it has alone.
  std::function<bool(char16_t before, char16_t mark)> keeps_own_weight;
};

// The ranks of printable ASCII, the katakana letters and the marks; null when their weights need
// more than one byte of ranks.
std::unique_ptr<FirstLevelRanks> BuildFirstLevelRanks(const FirstLevelWeigher& weigher);

}  // namespace sorubex
