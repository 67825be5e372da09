#include "book/stardict_order.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace sorubex {

namespace {

unsigned AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// Where the two first differ within their common length, eight bytes at a time at first: the
// sort of a dictionary's words compares most pairs only over a shared beginning.
std::size_t FirstDifference(std::string_view a, std::string_view b, std::size_t common) {
  std::size_t i = 0;
  for (; i + 8 <= common; i += 8) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) break;
  }
  while (i < common && a[i] == b[i]) ++i;
  return i;
}

int Longer(std::size_t a, std::size_t b) { return a == b ? 0 : (a < b ? -1 : 1); }

}  // namespace

// As C compares NUL-terminated strings, ASCII letters folded first: the end of the shorter
// counts as 0. Before the first differing byte both orders agree; from there on the folded one
// decides, and where it finds the words equal, that first byte does.
int StarDictCompare(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  const std::size_t first = FirstDifference(a, b, common);
  if (first == common) return Longer(a.size(), b.size());
  for (std::size_t i = first; i < common; ++i) {
    const int difference = static_cast<int>(AsciiLower(static_cast<unsigned char>(a[i]))) -
                           static_cast<int>(AsciiLower(static_cast<unsigned char>(b[i])));
    if (difference != 0) return difference;
  }
  if (a.size() != b.size()) return Longer(a.size(), b.size());
  return static_cast<int>(static_cast<unsigned char>(a[first])) -
         static_cast<int>(static_cast<unsigned char>(b[first]));
}

const ByteOrder& StarDictByteOrder() {
  static const ByteOrder order = [] {
    ByteOrder o = PlainByteOrder();
    for (unsigned c = 'A'; c <= 'Z'; ++c) o[c] = static_cast<std::uint8_t>(AsciiLower(c));
    return o;
  }();
  return order;
}

}  // namespace sorubex
