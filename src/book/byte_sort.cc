#include "book/byte_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>

namespace sorubex {

namespace {

// Ranges of at most this many words are sorted by insertion: a counting pass costs its 257
// counters whatever the range.
constexpr std::size_t kInsertionRange = 96;

// How many bytes from the start the two have alike, at most `length`: eight at a time at first,
// as the words of a range mostly share long beginnings.
std::size_t BytesAlike(const char* a, const char* b, std::size_t length) {
  std::size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) break;
  }
  while (i < length && a[i] == b[i]) ++i;
  return i;
}

struct Range {
  std::size_t first;
  std::size_t last;
  std::size_t depth;  // the words of the range agree by the order on their first `depth` bytes
};

class Sorter {
 public:
  Sorter(std::vector<SortWord>& words, const ByteOrder& order)
      : order_(order),
        folds_(order != PlainByteOrder()),
        words_(words),
        scratch_(words.size()),
        ranks_(words.size()) {}

  void Sort() {
    std::vector<Range> ranges{{0, words_.size(), 0}};
    while (!ranges.empty()) {
      const Range range = ranges.back();
      ranges.pop_back();
      if (range.last - range.first <= kInsertionRange) {
        InsertionSort(range);
      } else {
        Distribute(range, ranges);
      }
    }
  }

 private:
  // 0 past the word's end, else 1 + the byte's place in the order.
  unsigned Rank(const SortWord& word, std::size_t depth) const {
    return depth < word.size ? order_[static_cast<std::uint8_t>(word.bytes[depth])] + 1u : 0u;
  }

  static bool PlainBefore(const SortWord& a, const SortWord& b) {
    const int c = std::memcmp(a.bytes, b.bytes, std::min(a.size, b.size));
    return c != 0 ? c < 0 : a.size < b.size;
  }

  // Whether word a, agreeing with b by the order before `depth`, sorts before it.
  bool Before(const SortWord& a, const SortWord& b, std::size_t depth) const {
    const std::size_t common = std::min(a.size, b.size);
    if (!folds_) {
      const int c =
          depth < common ? std::memcmp(a.bytes + depth, b.bytes + depth, common - depth) : 0;
      return c != 0 ? c < 0 : a.size < b.size;
    }
    // Bytes alike are alike by the order: the folded walk starts at the first that differ.
    std::size_t d = depth;
    if (d < common) d += BytesAlike(a.bytes + depth, b.bytes + depth, common - depth);
    for (;; ++d) {
      const unsigned x = Rank(a, d);
      const unsigned y = Rank(b, d);
      if (x != y) return x < y;
      if (x == 0) return PlainBefore(a, b);  // equal by the order: their plain bytes decide
    }
  }

  // Eight bytes of the word from `depth` on, each as it sorts and 0 past the end, as a number:
  // where two words' numbers differ they are in the order of Before, where they are equal
  // Before decides.
  std::uint64_t Chunk(const SortWord& word, std::size_t depth) const {
    std::uint64_t chunk = 0;
    if constexpr (std::endian::native == std::endian::little) {
      if (!folds_ && depth + 8 <= word.size) {
        std::memcpy(&chunk, word.bytes + depth, 8);
        return __builtin_bswap64(chunk);  // the first byte highest
      }
    }
    for (std::size_t i = depth; i < depth + 8; ++i) {
      chunk = chunk << 8 | (i < word.size ? order_[static_cast<std::uint8_t>(word.bytes[i])] : 0u);
    }
    return chunk;
  }

  // Stable: a word moves back only past words it sorts before. Compared by their eight bytes
  // at the range's depth first, as numbers, and by Before only where those are alike.
  void InsertionSort(const Range& range) {
    std::array<std::uint64_t, kInsertionRange> chunks{};
    const std::size_t n = range.last - range.first;
    SortWord* const words = words_.data() + range.first;
    for (std::size_t i = 0; i < n; ++i) chunks[i] = Chunk(words[i], range.depth);
    for (std::size_t i = 1; i < n; ++i) {
      const SortWord moving = words[i];
      const std::uint64_t chunk = chunks[i];
      std::size_t j = i;
      for (; j > 0; --j) {
        const bool before = chunk != chunks[j - 1] ? chunk < chunks[j - 1]
                                                   : Before(moving, words[j - 1], range.depth);
        if (!before) break;
        words[j] = words[j - 1];
        chunks[j] = chunks[j - 1];
      }
      words[j] = moving;
      chunks[j] = chunk;
    }
  }

  // How many bytes from the range's depth on all its words share by the order: a run of names
  // alike for thirty characters is passed over at once rather than a counting pass a byte.
  std::size_t SharedBytes(const Range& range) const {
    const SortWord& first = words_[range.first];
    if (range.depth >= first.size) return 0;
    std::size_t shared = first.size - range.depth;
    for (std::size_t i = range.first + 1; i < range.last && shared > 0; ++i) {
      const SortWord& w = words_[i];
      const std::size_t common =
          std::min<std::size_t>(shared, w.size > range.depth ? w.size - range.depth : 0);
      // Bytes alike are alike by the order: the folded walk starts at the first that differ.
      std::size_t k = BytesAlike(first.bytes + range.depth, w.bytes + range.depth, common);
      if (folds_) {
        while (k < common && order_[static_cast<std::uint8_t>(first.bytes[range.depth + k])] ==
                                 order_[static_cast<std::uint8_t>(w.bytes[range.depth + k])]) {
          ++k;
        }
      }
      shared = k;
    }
    return shared;
  }

  // One counting pass on the byte at the range's depth, stable; each part of more than one word
  // goes back on `ranges` a byte deeper, but the words ended there, which are equal by the
  // order and are put in their plain order.
  void Distribute(Range range, std::vector<Range>& ranges) {
    std::array<std::size_t, 257> count{};
    const std::size_t size = range.last - range.first;
    range.depth += SharedBytes(range);
    for (;;) {
      count.fill(0);
      for (std::size_t i = range.first; i < range.last; ++i) {
        const auto rank = static_cast<std::uint16_t>(Rank(words_[i], range.depth));
        ranks_[i] = rank;
        ++count[rank];
      }
      if (count[ranks_[range.first]] != size || ranks_[range.first] == 0) break;
      ++range.depth;  // a byte all share: nothing moves
    }
    std::array<std::size_t, 257> start{};
    std::exclusive_scan(count.begin(), count.end(), start.begin(), range.first);
    std::array<std::size_t, 257> next = start;
    for (std::size_t i = range.first; i < range.last; ++i) scratch_[next[ranks_[i]]++] = words_[i];
    std::copy(scratch_.begin() + static_cast<std::ptrdiff_t>(range.first),
              scratch_.begin() + static_cast<std::ptrdiff_t>(range.last),
              words_.begin() + static_cast<std::ptrdiff_t>(range.first));
    if (folds_ && count[0] > 1) {
      std::stable_sort(words_.begin() + static_cast<std::ptrdiff_t>(start[0]),
                       words_.begin() + static_cast<std::ptrdiff_t>(start[0] + count[0]),
                       PlainBefore);
    }
    for (std::size_t b = 1; b < count.size(); ++b) {
      if (count[b] > 1) ranges.push_back({start[b], start[b] + count[b], range.depth + 1});
    }
  }

  const ByteOrder& order_;
  const bool folds_;
  std::vector<SortWord>& words_;
  std::vector<SortWord> scratch_;
  std::vector<std::uint16_t> ranks_;  // the byte at the depth of the range being distributed
};

}  // namespace

const ByteOrder& PlainByteOrder() {
  static const ByteOrder order = [] {
    ByteOrder o{};
    std::iota(o.begin(), o.end(), std::uint8_t{0});
    return o;
  }();
  return order;
}

void SortByBytes(std::vector<SortWord>& words, const ByteOrder& order) {
  Sorter(words, order).Sort();
}

}  // namespace sorubex
