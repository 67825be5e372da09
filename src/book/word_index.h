// A word index of an EPWING book: a B-tree of 2,048-byte pages whose root is its first page and
// whose leaf pages follow one another, keys in byte order, as the EB library searches it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "book/book_bytes.h"
#include "book/byte_sort.h"
#include "text/io_error.h"

namespace sorubex {

// The keys of one word index as a dictionary gives them, their bytes in blocks that never move:
// a price master gives some 75,000.
class IndexKeys {
 public:
  // A key (canonical JIS X 0208 bytes, 1 to 254 of them) of the entry whose text is at
  // `text_offset` from the start of the text section.
  void Add(std::string_view key, std::uint32_t text_offset);
  // The key with its characters in reverse order, as the endword index holds it.
  void AddReversed(std::string_view key, std::uint32_t text_offset);
  // Sorts the keys by their bytes, then by text, and removes repeated ones: a key of an entry
  // is stored once however often the entry gives it.
  void Sort();

  std::size_t size() const { return keys_.size(); }
  std::string_view key(std::size_t i) const { return keys_[i].view(); }
  std::uint32_t text_offset(std::size_t i) const { return keys_[i].tag; }

 private:
  // Room for a key of `size` bytes at the end of the last block.
  char* Room(std::size_t size);
  void Added(char* bytes, std::size_t size, std::uint32_t text_offset);

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t block_used_ = 0;
  std::vector<SortWord> keys_;  // each tagged with its text's offset
  bool in_text_order_ = true;   // each key's text at or after the one before
};

// A word index over sorted keys, laid out in pages and written a page at a time: the root
// first, then each layer of nodes below it, the leaves last. Each hit gives the entry's text as
// both its text and its heading, which is read up to the headword's end.
class WordIndex {
 public:
  explicit WordIndex(const IndexKeys& keys);  // `keys` must outlive it

  std::uint32_t pages() const { return pages_; }
  // The pages appended to `out`, the root being page `start_page` of the file and the text
  // section beginning at `text_start_page`; false on a failure, which `error` tells.
  bool Write(std::uint32_t start_page, std::uint32_t text_start_page, ByteFile& out,
             IoError& error) const;

  // One page of a layer: its entries' range, and for a node page the entries' fixed length.
  struct Page {
    std::size_t first;
    std::size_t count;
    std::size_t entry_length = 0;
  };

 private:
  const IndexKeys& keys_;
  std::vector<std::vector<Page>> layers_;                  // from the leaves up
  std::vector<std::vector<std::string_view>> layer_keys_;  // each page's greatest key, by layer
  std::uint32_t pages_ = 0;
};

}  // namespace sorubex
