// The sort of a book's index words: by their bytes, most of which share long beginnings (the
// price master's names run to the same thirty characters), so a radix sort over the bytes reads
// each shared byte once where a comparison sort reads it at every comparison.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sorubex {

// Each byte's place in the order (its value, or a folded one's); a word's end comes before all.
using ByteOrder = std::array<std::uint8_t, 256>;

// Every byte as itself.
const ByteOrder& PlainByteOrder();

// Puts `positions` (indexes into `words`) in the order of their words by `order`, a shorter
// word before the longer ones it begins; words equal by `order` follow their plain bytes, and
// words equal so keep the order they had in `positions`.
void SortByBytes(const std::vector<std::string_view>& words, const ByteOrder& order,
                 std::vector<std::uint32_t>& positions);

}  // namespace sorubex
