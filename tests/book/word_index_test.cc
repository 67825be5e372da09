/*
 * Builds word indexes from generated and hand-made keys and checks the bytes they are written as.
 * Keys are added to IndexKeys, sorted and handed to WordIndex, whose pages go to a file in memory
 * and are read back here as raw bytes. Node pages hold absolute page numbers, so the same index is
 * written at two start pages and the two results are compared page by page.
 */
#include "book/word_index.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testing/memory_file_system.h"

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

// The index's pages written at `start_page`, through a file in memory.
std::string Written(const WordIndex& index, std::uint32_t start_page) {
  MemoryFileSystem files;
  files.AddFolder("/book");
  IoError error{};
  std::unique_ptr<ByteFile> out = CreateByteFile(files, "/book/HONMON", error);
  EXPECT_TRUE(out && index.Write(start_page, 2, *out, error) && out->Close(error));
  return files.Bytes("/book/HONMON").value_or("");
}

std::uint32_t At(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  // The cast keeps a byte of 0x80 or more from being sign-extended over the higher bytes: 0x01
  // 0x90 gives 0x190.
  for (int i = 0; i < size; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

TEST(WordIndex, NodePagesNameTheirChildrenWhereverTheIndexStarts) {
  const IndexKeys keys = ManyKeys();
  const WordIndex index(keys);
  const std::string at_ten = Written(index, 10);
  const std::string further = Written(index, 5000);
  ASSERT_EQ(at_ten.size(), std::size_t{index.pages()} * 2048);
  ASSERT_GT(index.pages(), 100u);  // layers of nodes over the leaves
  ASSERT_EQ(further.size(), at_ten.size());
  std::size_t nodes = 0;
  for (std::size_t page = 0; page < at_ten.size(); page += 2048) {
    if ((at_ten[page] & 0x80) != 0) {  // a leaf: its entries name the text, not the index
      EXPECT_EQ(further.substr(page, 2048), at_ten.substr(page, 2048)) << page / 2048;
      continue;
    }
    ++nodes;
    const std::size_t length = At(at_ten, page + 1, 1);
    for (std::size_t i = 0; i < At(at_ten, page + 2, 2); ++i) {
      // After a page head of four bytes, a node entry is `length` key bytes and a four-byte page
      // number: with length 6, entry 1 has its child number at page + 4 + 10 + 6.
      const std::size_t child = page + 4 + i * (length + 4) + length;
      const std::uint32_t first = At(at_ten, child, 4);
      EXPECT_GT(first, 10 + page / 2048);  // below its parent, within the index
      EXPECT_LT(first, 10 + index.pages());
      EXPECT_EQ(At(further, child, 4), first - 10 + 5000);
    }
  }
  EXPECT_GT(nodes, 1u);
}

TEST(WordIndex, KeysSortByBytesThenTextAndEachIsKeptOnce) {
  IndexKeys keys;
  keys.Add("\x24\x22", 40);
  keys.Add("\x24\x21\x24\x22", 0);
  // The same key as the first but another text offset, so it is an entry of its own; the repeat of
  // offset 40 below is dropped.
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
