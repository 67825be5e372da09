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

// A word to be sorted: its bytes, held elsewhere, and what it stands for.
struct SortWord {
  const char* bytes;
  std::uint32_t size;
  std::uint32_t tag;

  std::string_view view() const { return {bytes, size}; }
};

// Puts `words` in the order of their bytes by `order`, a shorter word before the longer ones it
// begins; words equal by `order` follow their plain bytes, and words equal so keep the order
// they came in.
void SortByBytes(std::vector<SortWord>& words, const ByteOrder& order);

}  // namespace sorubex
