/*
 * Collects index keys, sorts them and lays them out as a paged tree. All keys must be added and
 * Sort called before a WordIndex is built, because its pages hold positions in the sorted keys
 * rather than copies. The constructor plans the layers from the leaves up, so the page count is
 * known before a byte is written; Write then goes over the same plan from the root down and fills
 * one page buffer at a time.
 */
#include "book/word_index.h"

#include <algorithm>

#include "book/book_bytes.h"
#include "book/byte_sort.h"

namespace sorubex {
namespace {

constexpr std::size_t kPage = 2048;
constexpr std::size_t kKeyBlock = std::size_t{1} << 20;
// One byte of flags, one of entry length, two for the entry count.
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

using Page = WordIndex::Page;

std::vector<Page> PackLeaves(const IndexKeys& keys) {
  std::vector<Page> pages;
  std::size_t used = kPage;  // forces a first page
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::size_t size = kLeafEntryExtra + keys.key(i).size();
    // A 10-byte key takes 23 bytes, so 88 such entries fit after the header (4 + 88 × 23 = 2028).
    if (used + size > kPage) {
      pages.push_back({i, 0});
      used = kHeader;
    }
    used += size;
    ++pages.back().count;
  }
  // An index without keys still gets one empty leaf, which serves as its root.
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
      // A longer key widens every entry already in the page, so the whole page is measured again:
      // 150 entries of 8-byte keys take one more of 8 (4 + 151 × 12 = 1816), but not one of 10 (4
      // + 151 × 14 = 2118).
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
  // A layer of a single page has both flags.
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
  // Characters are two bytes each, so pairs swap places but keep their inner order, and an odd
  // last byte is dropped: AB CD becomes CD AB.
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
  // Equal keys of one text now stand side by side, which is what std::unique needs to find them
  // all.
  const auto repeated = [](const SortWord& a, const SortWord& b) {
    return a.tag == b.tag && a.view() == b.view();
  };
  keys_.erase(std::unique(keys_.begin(), keys_.end(), repeated), keys_.end());
}

WordIndex::WordIndex(const IndexKeys& keys) : keys_(keys) {
  // Each node layer holds the greatest key of each page below.
  layers_.push_back(PackLeaves(keys));
  std::vector<std::string_view> greatest;
  for (const Page& page : layers_[0]) {
    greatest.push_back(page.count == 0 ? std::string_view()
                                       : keys.key(page.first + page.count - 1));
  }
  // A single leaf is the root itself. Otherwise each round shrinks the layer: even with 254-byte
  // keys a node takes seven children (4 + 7 × 258 = 1810).
  while (layers_.back().size() > 1) {
    layers_.push_back(PackNodes(greatest));
    std::vector<std::string_view> upper;
    for (const Page& page : layers_.back()) upper.push_back(greatest[page.first + page.count - 1]);
    // layer_keys_[k - 1] thus holds the keys for the entries of layers_[k], as Write looks them
    // up.
    layer_keys_.push_back(std::move(greatest));
    greatest = std::move(upper);
  }
  for (const std::vector<Page>& layer : layers_) pages_ += static_cast<std::uint32_t>(layer.size());
}

bool WordIndex::Write(std::uint32_t start_page, std::uint32_t text_start_page, ByteFile& out,
                      IoError& error) const {
  // The root first, then each layer below it, the leaves last.
  std::vector<std::uint32_t> layer_start(layers_.size());
  std::uint32_t next = start_page;
  // With start_page 100, one root and three nodes, the root is 100, the nodes 101 to 103 and the
  // leaves begin at 104.
  for (std::size_t k = layers_.size(); k-- > 0;) {
    layer_start[k] = next;
    next += static_cast<std::uint32_t>(layers_[k].size());
  }
  std::string bytes(kPage, '\0');
  for (std::size_t k = layers_.size(); k-- > 1;) {
    const std::vector<std::string_view>& child_keys = layer_keys_[k - 1];
    for (std::size_t p = 0; p < layers_[k].size(); ++p) {
      const Page& page = layers_[k][p];
      // The buffer is reused, so it is cleared to keep the last page's bytes out of the padding.
      std::fill(bytes.begin(), bytes.end(), '\0');
      std::size_t at = 0;
      Put(bytes, at, LayerFlags(p, layers_[k].size()), 1);
      Put(bytes, at, static_cast<std::uint32_t>(page.entry_length), 1);
      Put(bytes, at, static_cast<std::uint32_t>(page.count), 2);
      for (std::size_t i = page.first; i < page.first + page.count; ++i) {
        child_keys[i].copy(bytes.data() + at, child_keys[i].size());  // zeros after it
        at += page.entry_length;
        Put(bytes, at, layer_start[k - 1] + static_cast<std::uint32_t>(i), 4);
      }
      if (!out.Write(bytes, error)) return false;
    }
  }
  const std::vector<Page>& leaves = layers_[0];
  for (std::size_t p = 0; p < leaves.size(); ++p) {
    std::fill(bytes.begin(), bytes.end(), '\0');
    std::size_t at = 0;
    Put(bytes, at, kLeaf | LayerFlags(p, leaves.size()), 1);
    Put(bytes, at, 0, 1);  // entries of varying length
    Put(bytes, at, static_cast<std::uint32_t>(leaves[p].count), 2);
    for (std::size_t i = leaves[p].first; i < leaves[p].first + leaves[p].count; ++i) {
      const std::string_view key = keys_.key(i);
      Put(bytes, at, static_cast<std::uint32_t>(key.size()), 1);
      key.copy(bytes.data() + at, key.size());
      at += key.size();
      // A text_offset of 5000 with text_start_page 10 gives page 12 and offset 904.
      const std::uint32_t page = text_start_page + keys_.text_offset(i) / kPage;
      const std::uint32_t offset = keys_.text_offset(i) % kPage;
      for (int twice = 0; twice < 2; ++twice) {  // the text, then the heading
        Put(bytes, at, page, 4);
        Put(bytes, at, offset, 2);
      }
    }
    if (!out.Write(bytes, error)) return false;
  }
  return true;
}

}  // namespace sorubex
