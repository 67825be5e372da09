#include "run/line_sort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <numeric>
#include <span>
#include <string>
#include <string_view>

#include "text/text_compare.h"

namespace sorubex {
namespace {

// Orders lines by text comparison with little collation work and memory: a short collation key
// prefix orders most lines; only lines whose prefixes leave the order open are compared whole.
class LineRanker {
 public:
  explicit LineRanker(const std::vector<std::u16string>& lines, std::size_t count)
      : lines_(lines), count_(count) {}

  // Equal ranks exactly for lines that compare equal; rank order is text order.
  std::vector<std::uint32_t> Ranks() {
    std::vector<Prefix> keyed = PrefixesInOrder();
    // Lines of equal prefixes are ordered among themselves by whole comparisons. The room the
    // groups share goes before anything else is made.
    {
      GroupScratch scratch;
      for (std::size_t lo = 0, hi = 0; lo < keyed.size(); lo = hi) {
        for (hi = lo + 1; hi < keyed.size() && keyed[hi].view() == keyed[lo].view();) ++hi;
        if (hi > lo + 1) OrderEqualPrefixes(keyed, lo, hi, scratch);
      }
    }
    // A prefix that ends early (its text ended, or went on in characters the prefix cannot
    // weigh) leaves the order open against every longer prefix it begins. Sorted, those follow
    // it: a run goes on while each prefix begins with one of the chain of prefixes before it that
    // begin one another, and such a run is sorted again with whole comparisons where needed.
    std::vector<std::string_view> chain;
    bool open = false;  // whether the run holds two unequal prefixes, one beginning the other
    for (std::size_t k = 0, run = 0; k <= keyed.size(); ++k) {
      const std::string_view prefix = k < keyed.size() ? keyed[k].view() : std::string_view();
      while (!chain.empty() && (k == keyed.size() || !prefix.starts_with(chain.back())))
        chain.pop_back();
      if (chain.empty()) {
        if (open) {
          std::sort(keyed.begin() + static_cast<std::ptrdiff_t>(run),
                    keyed.begin() + static_cast<std::ptrdiff_t>(k),
                    [this](const Prefix& a, const Prefix& b) { return Before(a, b); });
        }
        run = k;
        open = false;
      } else {
        open = open || prefix != chain.back();
      }
      chain.push_back(prefix);
    }
    std::vector<std::uint32_t> rank(keyed.size());
    std::uint32_t current = 0;
    for (std::size_t k = 0; k < keyed.size(); ++k) {
      if (k > 0 && (keyed[k].view() != keyed[k - 1].view() || keyed[k].tie != keyed[k - 1].tie))
        ++current;
      rank[keyed[k].line] = current;
    }
    return rank;
  }

 private:
  static constexpr std::size_t kPrefixBytes = 32;

  // A line's key prefix, kept inline: a sort holds one for every line at once.
  struct Prefix {
    std::array<char, kPrefixBytes> bytes;
    std::uint8_t size;
    std::uint32_t line;
    // Among lines of an equal prefix, the place of the line's text in their order; equal texts
    // share it.
    std::uint32_t tie = 0;

    std::string_view view() const { return {bytes.data(), size}; }
    bool operator<(const Prefix& other) const {
      const int c = view().compare(other.view());
      return c != 0 ? c < 0 : line < other.line;
    }
  };

  std::vector<Prefix> PrefixesInOrder() const {
    std::vector<Prefix> keyed(count_);
    TextScratch scratch;
    for (std::size_t k = 0; k < count_; ++k) {
      keyed[k].line = static_cast<std::uint32_t>(k);
      keyed[k].size = static_cast<std::uint8_t>(
          TextSortKeyPrefix(lines_[k], keyed[k].bytes.data(), kPrefixBytes, scratch));
    }
    std::sort(keyed.begin(), keyed.end());
    return keyed;
  }

  // Room that OrderEqualPrefixes reuses from group to group: most lines of a price master are
  // in one, and each fresh string costs an allocation.
  struct GroupScratch {
    std::vector<std::u16string> folded;  // the first hi - lo hold the group's folded lines
    FoldedTextsOrder order;
    std::vector<std::size_t> sorted;
    std::vector<Prefix> run;
  };

  // Orders lines[lo, hi), of one prefix, by whole comparisons, each line folded once for them
  // all, and gives each its tie. Such lines usually differ soon after their common head, where
  // the collation, which passes over what two texts share, finds the difference quickly.
  void OrderEqualPrefixes(std::vector<Prefix>& lines, std::size_t lo, std::size_t hi,
                          GroupScratch& g) const {
    const std::size_t n = hi - lo;
    if (g.folded.size() < n) g.folded.resize(n);
    for (std::size_t k = 0; k < n; ++k) FoldText(lines_[lines[lo + k].line], g.folded[k]);
    const std::span<const std::u16string> folded(g.folded.data(), n);
    g.order.Weigh(folded);
    g.sorted.resize(n);
    std::iota(g.sorted.begin(), g.sorted.end(), std::size_t{0});
    std::sort(g.sorted.begin(), g.sorted.end(), [&](std::size_t a, std::size_t b) {
      const int c = g.order.Compare(a, b);
      return c != 0 ? c < 0 : lines[lo + a].line < lines[lo + b].line;
    });
    g.run.assign(lines.begin() + static_cast<std::ptrdiff_t>(lo),
                 lines.begin() + static_cast<std::ptrdiff_t>(hi));
    std::uint32_t tie = 0;
    for (std::size_t k = 0; k < n; ++k) {
      if (k > 0 && folded[g.sorted[k]] != folded[g.sorted[k - 1]]) ++tie;
      lines[lo + k] = g.run[g.sorted[k]];
      lines[lo + k].tie = tie;
    }
  }

  // The text order of two lines, then their input order: by their prefixes where those
  // decide, by the ties of equal prefixes, and by a whole comparison where one prefix begins
  // the other (which belong to different texts).
  bool Before(const Prefix& a, const Prefix& b) const {
    const std::size_t common = std::min(a.size, b.size);
    int c = a.view().substr(0, common).compare(b.view().substr(0, common));
    if (c == 0 && a.size == b.size) c = a.tie == b.tie ? 0 : (a.tie < b.tie ? -1 : 1);
    if (c == 0 && a.size != b.size) c = TextCompare(lines_[a.line], lines_[b.line]);
    return c != 0 ? c < 0 : a.line < b.line;
  }

  const std::vector<std::u16string>& lines_;
  std::size_t count_;
};

}  // namespace

namespace {

// The pumps, cancel checks and progress of every comparison, in their order; whether a cancel
// stopped them. The comparisons never touch the frame, so their result is worked out apart.
// Until the pump that polls, nothing can change the cancel flag: the pumps up to it are one block.
bool PumpComparisons(RunFrame& frame, std::size_t count) {
  for (std::size_t i = 0; i + 1 < count; ++i) {
    for (std::size_t j = i + 1; j < count;) {
      if (frame.IsCancelRequested()) return true;
      const std::size_t block =
          std::min(static_cast<std::size_t>(frame.PumpsUntilPoll()), count - j);
      frame.PumpEvents(static_cast<int>(block));
      j += block;
    }
    frame.SetProgress(static_cast<std::int64_t>(i));
  }
  return false;
}

// Counts of positions taken so far, for counting the lines of lower rank between two positions:
// a Fenwick tree (binary indexed tree) of the taken positions.
class PositionCounter {
 public:
  explicit PositionCounter(std::size_t n) : tree_(n + 1, 0) {}
  void Add(std::size_t position) {
    for (std::size_t k = position + 1; k < tree_.size(); k += k & (~k + 1)) ++tree_[k];
  }
  std::size_t Below(std::size_t position) const {  // taken positions < position
    std::size_t sum = 0;
    for (std::size_t k = position; k > 0; k -= k & (~k + 1)) sum += tree_[k];
    return sum;
  }

 private:
  std::vector<std::size_t> tree_;
};

// The order the exchange sort ends in, without running its steps. Lines of different rank end in
// rank order. Among the lines of one rank, followed in input order, the steps act like this: the
// equal lines seen so far form a queue, and every line of lower rank after them moves the queue's
// first line to its back; the final queue is their order.
std::vector<std::uint32_t> FinishedOrder(const std::vector<std::uint32_t>& rank) {
  const std::size_t n = rank.size();
  std::vector<std::uint32_t> by_rank(n);
  std::iota(by_rank.begin(), by_rank.end(), 0u);
  std::stable_sort(by_rank.begin(), by_rank.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return rank[a] < rank[b]; });
  std::vector<std::uint32_t> order;
  order.reserve(n);
  PositionCounter lower(n);
  std::deque<std::uint32_t> queue;
  for (std::size_t g = 0; g < n;) {
    std::size_t end = g;
    while (end < n && rank[by_rank[end]] == rank[by_rank[g]]) ++end;
    queue.clear();
    for (std::size_t k = g; k < end; ++k) {
      const std::uint32_t position = by_rank[k];
      const std::size_t next = k + 1 < end ? by_rank[k + 1] : n;
      queue.push_back(position);
      const std::size_t turns = (lower.Below(next) - lower.Below(position + 1)) % queue.size();
      std::rotate(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(turns), queue.end());
    }
    order.insert(order.end(), queue.begin(), queue.end());
    for (std::size_t k = g; k < end; ++k) lower.Add(by_rank[k]);
    g = end;
  }
  return order;
}

}  // namespace

void SortLinesWithProgress(RunFrame& frame, std::vector<std::u16string>& lines) {
  const std::size_t count = lines.size();
  frame.BeginRun(static_cast<std::int64_t>(count));
  // After a cancel the callers keep none of the rows: they are left as they were given.
  if (!PumpComparisons(frame, count)) {
    const std::vector<std::uint32_t> order = FinishedOrder(LineRanker(lines, count).Ranks());
    std::vector<std::u16string> sorted(count);
    for (std::size_t k = 0; k < count; ++k) sorted[k] = std::move(lines[order[k]]);
    lines = std::move(sorted);
  }
  frame.SetProgress(static_cast<std::int64_t>(count));
  frame.FinishRun();
}

}  // namespace sorubex
