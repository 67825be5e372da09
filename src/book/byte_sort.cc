#include "book/byte_sort.h"

#include <algorithm>
#include <numeric>

namespace sorubex {
namespace {

// Ranges of at most this many words are sorted by insertion: a radix pass costs its 257
// counters whatever the range.
constexpr std::size_t kInsertionRange = 24;

struct Range {
  std::size_t first;
  std::size_t last;
  std::size_t depth;  // the words of the range agree by the order on their first `depth` bytes
};

class Sorter {
 public:
  Sorter(const std::vector<std::string_view>& words, const ByteOrder& order,
         std::vector<std::uint32_t>& positions)
      : words_(words),
        order_(order),
        folds_(order != PlainByteOrder()),
        positions_(positions),
        scratch_(positions.size()) {}

  void Sort() {
    std::vector<Range> ranges{{0, positions_.size(), 0}};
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
  unsigned Rank(std::uint32_t position, std::size_t depth) const {
    const std::string_view word = words_[position];
    return depth < word.size() ? order_[static_cast<std::uint8_t>(word[depth])] + 1u : 0u;
  }

  // Whether words a and b, agreeing by the order before `depth`, are in order and not equal.
  bool Before(std::uint32_t a, std::uint32_t b, std::size_t depth) const {
    for (std::size_t d = depth;; ++d) {
      const unsigned x = Rank(a, d);
      const unsigned y = Rank(b, d);
      if (x != y) return x < y;
      if (x == 0) return folds_ && words_[a] < words_[b];
    }
  }

  // Stable: a word moves back only past words it sorts before.
  void InsertionSort(const Range& range) {
    for (std::size_t i = range.first + 1; i < range.last; ++i) {
      const std::uint32_t moving = positions_[i];
      std::size_t j = i;
      while (j > range.first && Before(moving, positions_[j - 1], range.depth)) {
        positions_[j] = positions_[j - 1];
        --j;
      }
      positions_[j] = moving;
    }
  }

  // One counting pass on the byte at the range's depth; each part of more than one word goes back
  // on `ranges` a byte deeper, but the words ended there, which are equal by the order.
  void Distribute(Range range, std::vector<Range>& ranges) {
    std::array<std::size_t, 257> count{};
    for (;;) {
      count.fill(0);
      for (std::size_t i = range.first; i < range.last; ++i) {
        ++count[Rank(positions_[i], range.depth)];
      }
      const std::size_t size = range.last - range.first;
      const bool one_part =
          std::any_of(count.begin() + 1, count.end(), [size](std::size_t c) { return c == size; });
      if (!one_part) break;
      ++range.depth;  // a shared byte: nothing moves
    }
    std::array<std::size_t, 257> start{};
    std::exclusive_scan(count.begin(), count.end(), start.begin(), range.first);
    std::array<std::size_t, 257> next = start;
    for (std::size_t i = range.first; i < range.last; ++i) {
      scratch_[next[Rank(positions_[i], range.depth)]++] = positions_[i];
    }
    std::copy(scratch_.begin() + static_cast<std::ptrdiff_t>(range.first),
              scratch_.begin() + static_cast<std::ptrdiff_t>(range.last),
              positions_.begin() + static_cast<std::ptrdiff_t>(range.first));
    if (folds_ && count[0] > 1) {
      std::stable_sort(positions_.begin() + static_cast<std::ptrdiff_t>(start[0]),
                       positions_.begin() + static_cast<std::ptrdiff_t>(start[0] + count[0]),
                       [this](std::uint32_t a, std::uint32_t b) { return words_[a] < words_[b]; });
    }
    for (std::size_t b = 1; b < count.size(); ++b) {
      if (count[b] > 1) ranges.push_back({start[b], start[b] + count[b], range.depth + 1});
    }
  }

  const std::vector<std::string_view>& words_;
  const ByteOrder& order_;
  const bool folds_;
  std::vector<std::uint32_t>& positions_;
  std::vector<std::uint32_t> scratch_;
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

void SortByBytes(const std::vector<std::string_view>& words, const ByteOrder& order,
                 std::vector<std::uint32_t>& positions) {
  Sorter(words, order, positions).Sort();
}

}  // namespace sorubex
