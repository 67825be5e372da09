// The 16-dot glyphs of the book's gaiji, from GNU Unifont (written at build time).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace sorubex {

struct UnifontGlyph {
  char16_t character;
  bool wide;              // 16 dots wide (32 bytes); otherwise 8 (the first 16 bytes)
  std::uint8_t rows[32];  // a row after another, the leftmost dot in the top bit
};

// In the order of the characters.
extern const UnifontGlyph kUnifontGlyphs[];
extern const std::size_t kUnifontGlyphCount;

// The glyph of `c`; null when Unifont has none.
const UnifontGlyph* FindUnifontGlyph(char16_t c);

}  // namespace sorubex
