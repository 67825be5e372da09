// A word index of an EPWING book: a B-tree of 2,048-byte pages whose root is its first page and
// whose leaf pages follow one another, keys in byte order, as the EB library searches it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sorubex {

struct IndexEntry {
  std::string key;            // canonical JIS X 0208 bytes, 1 to 254 of them
  std::uint32_t text_offset;  // of the entry's text, from the start of the text section

  friend bool operator==(const IndexEntry&, const IndexEntry&) = default;
  friend auto operator<=>(const IndexEntry&, const IndexEntry&) = default;
};

// Sorts the entries by key, then text, and removes repeated ones: a key of an entry is stored
// once however often the entry gives it.
void SortIndexEntries(std::vector<IndexEntry>& entries);

// The index's pages for sorted, unique entries, its first page (the root) being `start_page`
// of the file and the text section beginning at `text_start_page`. Each hit gives the entry's
// text as both its text and its heading, which is read up to the headword's end.
std::string BuildWordIndex(const std::vector<IndexEntry>& entries, std::uint32_t start_page,
                           std::uint32_t text_start_page);

}  // namespace sorubex
