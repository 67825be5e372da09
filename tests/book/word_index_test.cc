#include "book/word_index.h"

#include <gtest/gtest.h>

#include <string>

namespace sorubex {
namespace {

// Keys of two to forty JIS characters, enough for leaves, nodes and a root above them.
IndexKeys ManyKeys() {
  IndexKeys keys;
  for (std::uint32_t i = 0; i < 40000; ++i) {
    std::string key;
    for (std::uint32_t n = i; key.size() < 4 + (i % 37) * 2; n = n / 7 + i) {
      key += static_cast<char>(0x30 + n % 7);
      key += static_cast<char>(0x21 + n % 90);
    }
    keys.Add(key, i * 6);
  }
  keys.Sort();
  return keys;
}

TEST(WordIndex, MovedIsTheIndexMadeAtTheOtherPage) {
  const IndexKeys keys = ManyKeys();
  std::string moved = BuildWordIndex(keys, 10, 2);
  ASSERT_GT(moved.size() / 2048, 100u);  // layers of nodes over the leaves
  const std::string at_ten = moved;
  MoveWordIndex(moved, 10, 5000);
  const std::string made = BuildWordIndex(keys, 5000, 2);
  EXPECT_NE(moved, at_ten);
  EXPECT_EQ(moved, made);
}

TEST(WordIndex, KeysSortByBytesThenTextAndEachIsKeptOnce) {
  IndexKeys keys;
  keys.Add("\x24\x22", 40);
  keys.Add("\x24\x21\x24\x22", 0);
  keys.Add("\x24\x22", 0);
  keys.Add("\x24\x22", 40);
  keys.AddReversed("\x24\x21\x24\x22", 8);
  keys.Sort();
  ASSERT_EQ(keys.size(), 4u);
  const std::pair<std::string, std::uint32_t> expected[] = {
      {"\x24\x21\x24\x22", 0}, {"\x24\x22", 0}, {"\x24\x22", 40}, {"\x24\x22\x24\x21", 8}};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys.key(i), expected[i].first) << i;
    EXPECT_EQ(keys.text_offset(i), expected[i].second) << i;
  }
}

}  // namespace
}  // namespace sorubex
