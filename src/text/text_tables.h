// Compiled-in text data, generated once from ICU by src/text/gen/generate_text_tables.cc into
// text_tables.cc, so that the codec and the fold are the same on every platform. A test checks
// them against ICU on every code point; regenerate with the build target `text_tables`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sorubex {

inline constexpr char16_t kNoCharacter = 0xFFFF;  // a noncharacter, never a CP932 mapping
inline constexpr std::uint16_t kNoCode = 0xFFFF;  // no CP932 code

// The bytes that begin a two-byte CP932 character, and the range of the second byte.
inline constexpr std::array<std::uint8_t, 60> kCp932LeadBytes = [] {
  std::array<std::uint8_t, 60> leads{};
  std::size_t n = 0;
  for (int b = 0x81; b <= 0x9F; ++b) leads[n++] = static_cast<std::uint8_t>(b);
  for (int b = 0xE0; b <= 0xFC; ++b) leads[n++] = static_cast<std::uint8_t>(b);
  return leads;
}();
inline constexpr unsigned kCp932FirstTrail = 0x40;
inline constexpr std::size_t kCp932TrailCount = 0xFC - 0x40 + 1;
inline constexpr std::size_t kCp932DoubleByteCount = kCp932LeadBytes.size() * kCp932TrailCount;

// ICU's decoding of each single byte, and of each lead byte (in kCp932LeadBytes order) followed
// by each trail byte from kCp932FirstTrail on; kNoCharacter where the bytes are no character.
extern const char16_t kCp932SingleBytes[256];
extern const char16_t kCp932DoubleBytes[kCp932DoubleByteCount];

// Characters that more than one code decodes to (NEC and IBM duplicates), with the code written
// for each: (first byte << 8) | second byte, or the byte itself.
struct Cp932Preferred {
  char16_t character;
  std::uint16_t code;
};
extern const std::size_t kCp932PreferredCount;
extern const Cp932Preferred kCp932Preferred[];

// Simple case folding (Unicode's CaseFolding.txt, statuses C and S) inside the BMP, for the
// characters it changes.
struct SimpleCaseFold {
  char16_t from;
  char16_t to;
};
extern const std::size_t kSimpleCaseFoldCount;
extern const SimpleCaseFold kSimpleCaseFolds[];

}  // namespace sorubex
