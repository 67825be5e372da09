// The gaiji of a subbook: the characters of its text outside JIS X 0208, each with a code of the
// book's own and a 16-dot glyph from GNU Unifont, narrow or wide as Unifont draws it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sorubex {

struct Gaiji {
  char16_t character;
  bool wide;
  std::uint16_t code;  // 0xA121 on, 94 to a row, in the order of first use
};

class GaijiTable {
 public:
  // The gaiji of `c`, given its code at first use.
  const Gaiji& Use(char16_t c);
  const std::vector<Gaiji>& narrow() const { return narrow_; }
  const std::vector<Gaiji>& wide() const { return wide_; }

 private:
  std::unordered_map<char16_t, Gaiji> table_;
  std::vector<Gaiji> narrow_;
  std::vector<Gaiji> wide_;
};

// The code of the gaiji numbered `index` (0 on) of its width.
std::uint16_t GaijiCode(std::size_t index);

// What a search key holds in place of the gaiji `c`: characters of JIS X 0208 (① 1, ㎎ mg,
// Ⅰ I, ㈱ (株), 髙 高); 〓 for a kanji without a variant in JIS X 0208.
std::u16string_view GaijiStandIn(char16_t c);

// The bytes of a font file of the EPWING book: the header page (start code, count) and the
// glyphs, 1,024 bytes a block, of 16 dots high and 8 or 16 wide.
std::string FontFile(const std::vector<Gaiji>& gaiji, bool wide);

}  // namespace sorubex
