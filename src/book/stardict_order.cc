/*
 * Builds the table once, on first use: the 26 capitals rank as small letters, so 'B' equals 'b'.
 */
#include "book/stardict_order.h"

#include <cstdint>

namespace sorubex {

const ByteOrder& StarDictByteOrder() {
  static const ByteOrder order = [] {
    ByteOrder o = PlainByteOrder();
    for (unsigned c = 'A'; c <= 'Z'; ++c) o[c] = static_cast<std::uint8_t>(c + ('a' - 'A'));
    return o;
  }();
  return order;
}

}  // namespace sorubex
