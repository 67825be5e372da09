// The word test for zero bytes that the byte scans share: eight bytes looked at in one step.
#pragma once

#include <cstdint>

namespace sorubex {

inline constexpr std::uint64_t kEachByte = 0x0101010101010101;
inline constexpr std::uint64_t kHighBits = 0x80 * kEachByte;  // the top bit of each of eight bytes

// Not 0 exactly when one of the eight bytes of `word` is 0: such a byte borrows when 1 is taken
// from it and so gets its top bit (the borrow it passes on can only mark bytes above one already
// marked). A byte equal to b is found as a zero byte of `word ^ (b * kEachByte)`.
inline std::uint64_t ZeroBytes(std::uint64_t word) {
  return (word - kEachByte) & ~word & kHighBits;
}

}  // namespace sorubex
