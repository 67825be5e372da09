#include "book/word_index.h"

#include <algorithm>

#include "book/book_bytes.h"

namespace sorubex {
namespace {

constexpr std::size_t kPage = 2048;
constexpr std::size_t kHeader = 4;
constexpr std::size_t kLeafEntryExtra = 1 + 12;  // length byte; text and heading locations
constexpr std::size_t kNodeEntryExtra = 4;       // the child's page

constexpr std::uint8_t kLeaf = 0x80;
constexpr std::uint8_t kLayerStart = 0x40;
constexpr std::uint8_t kLayerEnd = 0x20;

// The number at `at`, which moves on past it.
void Put(std::string& page, std::size_t& at, std::uint32_t value, int bytes) {
  PutBigEndian(value, bytes, page, at);
  at += static_cast<std::size_t>(bytes);
}

// One page of a layer: its entries' range, and for a node page the entries' fixed length.
struct Page {
  std::size_t first;
  std::size_t count;
  std::size_t entry_length = 0;
};

std::vector<Page> PackLeaves(const std::vector<IndexEntry>& entries) {
  std::vector<Page> pages;
  std::size_t used = kPage;  // forces a first page
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::size_t size = kLeafEntryExtra + entries[i].key.size();
    if (used + size > kPage) {
      pages.push_back({i, 0});
      used = kHeader;
    }
    used += size;
    ++pages.back().count;
  }
  if (pages.empty()) pages.push_back({0, 0});
  return pages;
}

// Node pages over `keys` (each child's greatest key); entries are of one length in a page, the
// longest key's.
std::vector<Page> PackNodes(const std::vector<std::string>& keys) {
  std::vector<Page> pages;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!pages.empty()) {
      Page& page = pages.back();
      const std::size_t length = std::max(page.entry_length, keys[i].size());
      if (kHeader + (page.count + 1) * (length + kNodeEntryExtra) <= kPage) {
        page.entry_length = length;
        ++page.count;
        continue;
      }
    }
    pages.push_back({i, 1, keys[i].size()});
  }
  return pages;
}

std::uint8_t LayerFlags(std::size_t index, std::size_t count) {
  return static_cast<std::uint8_t>((index == 0 ? kLayerStart : 0) |
                                   (index + 1 == count ? kLayerEnd : 0));
}

// Bytes `from` to `from` + 7 of the key as a big-endian number, zeros past its end: the numbers
// order as the bytes do, a shorter key first.
std::uint64_t KeyPrefix(const std::string& key, std::size_t from) {
  std::uint64_t prefix = 0;
  for (std::size_t i = from; i < from + 8; ++i) {
    prefix = prefix << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  }
  return prefix;
}

}  // namespace

void SortIndexEntries(std::vector<IndexEntry>& entries) {
  // Sorted by each key's first sixteen bytes as two numbers, the whole entries compared only
  // where those tie: most keys differ within them, and a number compares at once.
  struct Sorted {
    std::uint64_t high;
    std::uint64_t low;
    std::uint32_t entry;
  };
  std::vector<Sorted> order(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    order[i] = {KeyPrefix(entries[i].key, 0), KeyPrefix(entries[i].key, 8),
                static_cast<std::uint32_t>(i)};
  }
  std::sort(order.begin(), order.end(), [&entries](const Sorted& a, const Sorted& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    return entries[a.entry] < entries[b.entry];
  });
  std::vector<IndexEntry> sorted;
  sorted.reserve(entries.size());
  for (const Sorted& s : order) {
    IndexEntry& e = entries[s.entry];
    if (sorted.empty() || sorted.back() != e) sorted.push_back(std::move(e));
  }
  entries = std::move(sorted);
}

std::string BuildWordIndex(const std::vector<IndexEntry>& entries, std::uint32_t start_page,
                           std::uint32_t text_start_page) {
  // Layers from the leaves up; each node layer holds the greatest key of each page below.
  std::vector<std::vector<Page>> layers{PackLeaves(entries)};
  std::vector<std::vector<std::string>> layer_keys;
  std::vector<std::string> keys;
  for (const Page& page : layers[0]) {
    keys.push_back(page.count == 0 ? std::string() : entries[page.first + page.count - 1].key);
  }
  while (layers.back().size() > 1) {
    layer_keys.push_back(keys);
    layers.push_back(PackNodes(keys));
    std::vector<std::string> upper;
    for (const Page& page : layers.back()) upper.push_back(keys[page.first + page.count - 1]);
    keys = std::move(upper);
  }

  // The root first, then each layer below it, the leaves last.
  std::vector<std::uint32_t> layer_start(layers.size());
  std::uint32_t next = start_page;
  for (std::size_t k = layers.size(); k-- > 0;) {
    layer_start[k] = next;
    next += static_cast<std::uint32_t>(layers[k].size());
  }
  std::string bytes(static_cast<std::size_t>(next - start_page) * kPage, '\0');

  const std::vector<Page>& leaves = layers[0];
  for (std::size_t p = 0; p < leaves.size(); ++p) {
    std::size_t at = (layer_start[0] - start_page + p) * kPage;
    Put(bytes, at, kLeaf | LayerFlags(p, leaves.size()), 1);
    Put(bytes, at, 0, 1);  // entries of varying length
    Put(bytes, at, static_cast<std::uint32_t>(leaves[p].count), 2);
    for (std::size_t i = leaves[p].first; i < leaves[p].first + leaves[p].count; ++i) {
      const IndexEntry& e = entries[i];
      Put(bytes, at, static_cast<std::uint32_t>(e.key.size()), 1);
      bytes.replace(at, e.key.size(), e.key);
      at += e.key.size();
      const std::uint32_t page = text_start_page + e.text_offset / kPage;
      const std::uint32_t offset = e.text_offset % kPage;
      for (int twice = 0; twice < 2; ++twice) {  // the text, then the heading
        Put(bytes, at, page, 4);
        Put(bytes, at, offset, 2);
      }
    }
  }
  for (std::size_t k = 1; k < layers.size(); ++k) {
    const std::vector<std::string>& child_keys = layer_keys[k - 1];
    for (std::size_t p = 0; p < layers[k].size(); ++p) {
      const Page& page = layers[k][p];
      std::size_t at = (layer_start[k] - start_page + p) * kPage;
      Put(bytes, at, LayerFlags(p, layers[k].size()), 1);
      Put(bytes, at, static_cast<std::uint32_t>(page.entry_length), 1);
      Put(bytes, at, static_cast<std::uint32_t>(page.count), 2);
      for (std::size_t i = page.first; i < page.first + page.count; ++i) {
        bytes.replace(at, child_keys[i].size(), child_keys[i]);  // zeros after it
        at += page.entry_length;
        Put(bytes, at, layer_start[k - 1] + static_cast<std::uint32_t>(i), 4);
      }
    }
  }
  return bytes;
}

}  // namespace sorubex
