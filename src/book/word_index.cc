#include "book/word_index.h"

#include <algorithm>

#include "book/book_bytes.h"
#include "book/byte_sort.h"

namespace sorubex {
namespace {

constexpr std::size_t kPage = 2048;
constexpr std::size_t kKeyBlock = std::size_t{1} << 20;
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

std::vector<Page> PackLeaves(const IndexKeys& keys) {
  std::vector<Page> pages;
  std::size_t used = kPage;  // forces a first page
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::size_t size = kLeafEntryExtra + keys.key(i).size();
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
std::vector<Page> PackNodes(const std::vector<std::string_view>& keys) {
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

}  // namespace

char* IndexKeys::Room(std::size_t size) {
  if (blocks_.empty() || block_used_ + size > kKeyBlock) {
    blocks_.push_back(std::make_unique<char[]>(kKeyBlock));
    block_used_ = 0;
  }
  char* room = blocks_.back().get() + block_used_;
  block_used_ += size;
  return room;
}

void IndexKeys::Add(std::string_view key, std::uint32_t text_offset) {
  char* bytes = Room(key.size());
  key.copy(bytes, key.size());
  Added(bytes, key.size(), text_offset);
}

void IndexKeys::AddReversed(std::string_view key, std::uint32_t text_offset) {
  const std::size_t size = key.size() - key.size() % 2;
  char* bytes = Room(size);
  for (std::size_t i = 0; i < size; i += 2) {
    bytes[i] = key[size - i - 2];
    bytes[i + 1] = key[size - i - 1];
  }
  Added(bytes, size, text_offset);
}

void IndexKeys::Added(char* bytes, std::size_t size, std::uint32_t text_offset) {
  if (!keys_.empty() && text_offset < keys_.back().tag) in_text_order_ = false;
  keys_.push_back({bytes, static_cast<std::uint32_t>(size), text_offset});
}

void IndexKeys::Sort() {
  // The sort keeps equal keys in the order they came, which is that of their texts.
  if (!in_text_order_) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const SortWord& a, const SortWord& b) { return a.tag < b.tag; });
    in_text_order_ = true;
  }
  SortByBytes(keys_, PlainByteOrder());
  const auto repeated = [](const SortWord& a, const SortWord& b) {
    return a.tag == b.tag && a.view() == b.view();
  };
  keys_.erase(std::unique(keys_.begin(), keys_.end(), repeated), keys_.end());
}

std::string BuildWordIndex(const IndexKeys& entries, std::uint32_t start_page,
                           std::uint32_t text_start_page) {
  // Layers from the leaves up; each node layer holds the greatest key of each page below.
  std::vector<std::vector<Page>> layers{PackLeaves(entries)};
  std::vector<std::vector<std::string_view>> layer_keys;
  std::vector<std::string_view> keys;
  for (const Page& page : layers[0]) {
    keys.push_back(page.count == 0 ? std::string_view() : entries.key(page.first + page.count - 1));
  }
  while (layers.back().size() > 1) {
    layer_keys.push_back(keys);
    layers.push_back(PackNodes(keys));
    std::vector<std::string_view> upper;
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
      const std::string_view key = entries.key(i);
      Put(bytes, at, static_cast<std::uint32_t>(key.size()), 1);
      key.copy(bytes.data() + at, key.size());
      at += key.size();
      const std::uint32_t page = text_start_page + entries.text_offset(i) / kPage;
      const std::uint32_t offset = entries.text_offset(i) % kPage;
      for (int twice = 0; twice < 2; ++twice) {  // the text, then the heading
        Put(bytes, at, page, 4);
        Put(bytes, at, offset, 2);
      }
    }
  }
  for (std::size_t k = 1; k < layers.size(); ++k) {
    const std::vector<std::string_view>& child_keys = layer_keys[k - 1];
    for (std::size_t p = 0; p < layers[k].size(); ++p) {
      const Page& page = layers[k][p];
      std::size_t at = (layer_start[k] - start_page + p) * kPage;
      Put(bytes, at, LayerFlags(p, layers[k].size()), 1);
      Put(bytes, at, static_cast<std::uint32_t>(page.entry_length), 1);
      Put(bytes, at, static_cast<std::uint32_t>(page.count), 2);
      for (std::size_t i = page.first; i < page.first + page.count; ++i) {
        child_keys[i].copy(bytes.data() + at, child_keys[i].size());  // zeros after it
        at += page.entry_length;
        Put(bytes, at, layer_start[k - 1] + static_cast<std::uint32_t>(i), 4);
      }
    }
  }
  return bytes;
}

void MoveWordIndex(std::string& index, std::uint32_t from_page, std::uint32_t to_page) {
  for (std::size_t page = 0; page < index.size(); page += kPage) {
    if ((static_cast<std::uint8_t>(index[page]) & kLeaf) != 0) continue;
    const std::size_t length = static_cast<std::uint8_t>(index[page + 1]);
    const std::size_t count = static_cast<std::uint8_t>(index[page + 2]) << 8 |
                              static_cast<std::uint8_t>(index[page + 3]);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = page + kHeader + i * (length + kNodeEntryExtra) + length;
      std::uint32_t child = 0;
      for (std::size_t b = 0; b < 4; ++b)
        child = child << 8 | static_cast<std::uint8_t>(index[at + b]);
      PutBigEndian(child - from_page + to_page, 4, index, at);
    }
  }
}

}  // namespace sorubex
