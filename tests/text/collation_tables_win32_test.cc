// The tables that make the Linux order Windows' (the skipped characters, the symbols) against
// Windows' own sort keys, character by character.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "text/cp932.h"
#include "text/skipped_characters.h"
#include "text/symbol_order.h"
#include "text/text_compare.h"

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

// A key's levels: its bytes up to each of the first three separators.
std::vector<std::string> Levels(const std::string& key) {
  std::vector<std::string> levels;
  std::size_t start = 0;
  for (int k = 0; k < 3; ++k) {
    const std::size_t end = key.find('\x01', start);
    levels.push_back(key.substr(start, end - start));
    start = end + 1;
  }
  return levels;
}

// Every CP932 character, folded, whose weight is a symbol's (the scripts 07 to 0C, before the
// digits), in the table's order, each after the one before it at the level the table says.
TEST(SymbolOrder, IsWindowsOrderOfCp932sSymbols) {
  std::set<char16_t> windows;
  for (std::uint32_t u = 1; u < 0x10000; ++u) {
    if (u >= 0xD800 && u < 0xE000) continue;
    const std::u16string one(1, static_cast<char16_t>(u));
    std::size_t bad = 0;
    if (!CanEncodeCp932(one, bad)) continue;
    const std::u16string folded = FoldText(one);
    const std::string key = SortKey(static_cast<wchar_t>(folded[0]));
    if (folded.size() == 1 && !key.empty() && key[0] >= 7 && key[0] <= 12) {
      windows.insert(folded[0]);
    }
  }
  std::size_t count = 0;
  const OrderedSymbol* symbols = OrderedSymbols(count);
  std::set<char16_t> listed;
  for (std::size_t k = 0; k < count; ++k) listed.insert(symbols[k].c);
  for (char16_t c : listed) EXPECT_EQ(windows.count(c), 1u) << std::hex << static_cast<unsigned>(c);
  for (char16_t c : windows) EXPECT_EQ(listed.count(c), 1u) << std::hex << static_cast<unsigned>(c);
  EXPECT_EQ(listed.size(), count);
  for (std::size_t k = 1; k < count; ++k) {
    const std::vector<std::string> a = Levels(SortKey(static_cast<wchar_t>(symbols[k - 1].c)));
    const std::vector<std::string> b = Levels(SortKey(static_cast<wchar_t>(symbols[k].c)));
    int level = 0;
    for (int l = 0; l < 3 && level == 0; ++l) {
      if (a[l] != b[l]) {
        EXPECT_LT(a[l], b[l]) << std::hex << static_cast<unsigned>(symbols[k].c);
        level = l + 1;
      }
    }
    EXPECT_EQ(level, symbols[k].level) << std::hex << static_cast<unsigned>(symbols[k].c);
  }
}

}  // namespace
}  // namespace sorubex
