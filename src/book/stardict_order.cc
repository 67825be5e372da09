#include "book/stardict_order.h"

#include <algorithm>

namespace sorubex {

namespace {

unsigned AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// Byte by byte as a C comparison of NUL-terminated strings: the end of the shorter counts as 0.
template <typename Fold>
int CompareBytes(std::string_view a, std::string_view b, Fold fold) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int difference = static_cast<int>(fold(static_cast<unsigned char>(a[i]))) -
                           static_cast<int>(fold(static_cast<unsigned char>(b[i])));
    if (difference != 0) return difference;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

int StarDictCompare(std::string_view a, std::string_view b) {
  const int folded = CompareBytes(a, b, AsciiLower);
  if (folded != 0) return folded;
  return CompareBytes(a, b, [](unsigned char c) { return static_cast<unsigned>(c); });
}

}  // namespace sorubex
