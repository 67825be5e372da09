#include "book/stardict_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "book/stardict_files.h"

namespace sorubex {
namespace {

using testing::StarDictCompare;

int Sign(int value) { return (value > 0) - (value < 0); }

struct OrderCase {
  std::string a;
  std::string b;
  int sign;
};

TEST(StarDictOrder, AsciiCaseFirstThenBytes) {
  const OrderCase cases[] = {
      {"abc", "abd", -1},
      {"ABC", "abd", -1},  // without case: c < d, although 'B' < 'b'
      {"abd", "ABC", 1},
      {"ABC", "abc", -1},  // equal without case: then by bytes, 'A' < 'a'
      {"abc", "abc", 0},
      {"ab", "abc", -1},  // a word before the longer ones it begins
      {"_", "Z", -1},     // lower case is the fold: '_' (0x5F) < 'z', though 'Z' < '_'
      {"[", "a", -1},
      {"z", "\xC3\xA9", -1},  // bytes above 0x7F count as unsigned
      // Full-width letters are not ASCII: no case fold, only their bytes (Ａ EF BC A1, ａ EF BD 81)
      {"\xEF\xBD\x81", "\xEF\xBC\xA1", 1},
      {"\xE3\x81\x82", "\xE3\x82\xA2", -1},  // あ before ア
      // Past a long shared beginning: the fold decides first, then the first differing byte.
      {"アスピリン錠100MG", "アスピリン錠100mg", -1},
      {"アスピリン錠100MGx", "アスピリン錠100mga", 1},
      {"ABCDEFGHIJ", "abcdefghij", -1},
      {"ABCDEFGHIZ", "abcdefghij", 1},
      {"abcdefghij", "ABCDEFGHIJK", -1},
      {"abcdefghijklmnop", "abcdefghijklmnop", 0},
      {"abcdefgh", "abcdefg", 1},
      {"abcdefgH", "abcdefgh", -1},  // equal prefixes
      {"_", "Za", -1},
  };
  for (const OrderCase& c : cases) {
    EXPECT_EQ(Sign(StarDictCompare(c.a, c.b)), c.sign) << c.a << " / " << c.b;
    EXPECT_EQ(Sign(StarDictCompare(c.b, c.a)), -c.sign) << c.b << " / " << c.a;
    // The radix sort by StarDictByteOrder puts them in the same order, either way round; equal
    // words keep the order they came in.
    for (const bool swapped : {false, true}) {
      std::vector<SortWord> words = {{c.a.data(), static_cast<std::uint32_t>(c.a.size()), 0},
                                     {c.b.data(), static_cast<std::uint32_t>(c.b.size()), 1}};
      if (swapped) std::swap(words[0], words[1]);
      SortByBytes(words, StarDictByteOrder());
      const std::uint32_t first = c.sign < 0 || (c.sign == 0 && !swapped) ? 0 : 1;
      EXPECT_EQ(words[0].tag, first) << c.a << " / " << c.b << (swapped ? " swapped" : "");
    }
  }
}

TEST(StarDictOrder, SortsMixedCaseWordsAsReadersSearchThem) {
  std::vector<std::string> words = {"b", "B", "a_", "A", "aB", "Ab", "a", "ab", "AB"};
  std::sort(words.begin(), words.end(),
            [](const std::string& x, const std::string& y) { return StarDictCompare(x, y) < 0; });
  // "a_" before "AB": '_' (0x5F) < 'b' once folded, though it is not < 'B'.
  const std::vector<std::string> expected = {"A", "a", "a_", "AB", "Ab", "aB", "ab", "B", "b"};
  EXPECT_EQ(words, expected);
}

}  // namespace
}  // namespace sorubex
