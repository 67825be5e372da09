// The table of skipped characters against Windows' own sort keys, character by character.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <map>
#include <string>

#include "text/skipped_characters.h"

namespace sorubex {
namespace {

constexpr DWORD kFlags = NORM_IGNORECASE | NORM_IGNOREKANATYPE | NORM_IGNOREWIDTH;

std::string SortKey(wchar_t c) {
  BYTE key[256];
  const int n = LCMapStringEx(L"ja-JP", LCMAP_SORTKEY | kFlags, &c, 1,
                              reinterpret_cast<LPWSTR>(key), sizeof key, nullptr, nullptr, 0);
  return std::string(reinterpret_cast<const char*>(key), n > 0 ? static_cast<std::size_t>(n) : 0);
}

// A character the word sort passes over has a key with nothing before its last section, which
// holds its place (FF FF at a text's start) and its two bytes of weight.
TEST(SkippedCharacters, AreThoseWindowsWeighsOnlyInItsLastSection) {
  std::map<char16_t, std::uint16_t> windows;
  for (std::uint32_t u = 1; u < 0x10000; ++u) {
    if (u >= 0xD800 && u < 0xE000) continue;
    const std::string key = SortKey(static_cast<wchar_t>(u));
    if (key.size() == 9 && key.compare(0, 6, "\x01\x01\x01\x01\xFF\xFF") == 0) {
      windows[static_cast<char16_t>(u)] = static_cast<std::uint16_t>(
          static_cast<unsigned char>(key[6]) << 8 | static_cast<unsigned char>(key[7]));
    }
  }
  std::size_t count = 0;
  const SkippedCharacter* table = SkippedCharacters(count);
  std::map<char16_t, std::uint16_t> ours;
  for (std::size_t k = 0; k < count; ++k) ours[table[k].c] = table[k].weight;
  EXPECT_EQ(ours, windows);
  for (std::uint32_t u = 0; u < 0x10000; ++u) {
    const auto c = static_cast<char16_t>(u);
    ASSERT_EQ(sorubex::IsSkipped(c), windows.count(c) == 1) << std::hex << u;
  }
}

}  // namespace
}  // namespace sorubex
