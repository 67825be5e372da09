// The word tests for zero bytes and zero UTF-16 units that the scans share: eight bytes, or four
// units, looked at in one step.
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

inline constexpr std::uint64_t kEachUnit = 0x0001000100010001;
inline constexpr std::uint64_t kUnitTopBits = 0x8000 * kEachUnit;  // the top bit of each of four

// The same for the four UTF-16 units of `word`; a unit equal to u is a zero unit of
// `word ^ (u * kEachUnit)`. Which unit is which in the word does not matter to the test.
inline std::uint64_t ZeroUnits(std::uint64_t word) {
  return (word - kEachUnit) & ~word & kUnitTopBits;
}

}  // namespace sorubex
