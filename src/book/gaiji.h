// The gaiji of a subbook: the characters of its text outside JIS X 0208, each with a code of the
// book's own and a 16-dot glyph from GNU Unifont. CP932 writes every one of them in two bytes, a
// full-width character, so every gaiji is wide: a glyph Unifont draws 8 dots wide stands in the
// middle of its 16.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sorubex {

struct Gaiji {
  char16_t character;
  std::uint16_t code;  // 0xA121 on, 94 to a row, in the order of first use
};

class GaijiTable {
 public:
  // The gaiji of `c`, given its code at first use.
  const Gaiji& Use(char16_t c);
  const std::vector<Gaiji>& used() const { return used_; }

 private:
  std::unordered_map<char16_t, Gaiji> table_;
  std::vector<Gaiji> used_;
};

// The code of the gaiji numbered `index` (0 on).
std::uint16_t GaijiCode(std::size_t index);

// What a search key holds in place of the gaiji `c`: characters of JIS X 0208 (① 1, ㎎ mg,
// Ⅰ I, ㈱ (株), 髙 高); 〓 for a kanji without a variant in JIS X 0208.
std::u16string_view GaijiStandIn(char16_t c);

// The bytes of the wide font file of the EPWING book: the header page (start code, count) and
// the glyphs, 16 by 16 dots, 1,024 bytes a block.
std::string FontFile(const std::vector<Gaiji>& gaiji);

}  // namespace sorubex
