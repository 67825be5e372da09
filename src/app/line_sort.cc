#include "app/line_sort.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <numeric>

#include "text/text_compare.h"

namespace sorubex {
namespace {

// Orders lines by text comparison with as little collation work as the lines need: each round
// orders a group of lines by a short collation key prefix, and only lines whose prefixes cannot
// tell them apart go on to a round with longer prefixes; the full comparison decides the rest.
class LineRanker {
 public:
  explicit LineRanker(const std::vector<std::u16string>& lines, std::size_t count)
      : lines_(lines), order_(count), starts_group_(count, true) {
    std::iota(order_.begin(), order_.end(), 0u);
  }

  // Equal ranks exactly for lines that compare equal; rank order is text order.
  std::vector<std::uint32_t> Ranks() {
    Refine(0, order_.size(), kFirstPrefixBytes);
    std::vector<std::uint32_t> rank(order_.size());
    std::uint32_t current = 0;
    for (std::size_t k = 0; k < order_.size(); ++k) {
      if (k > 0 && starts_group_[k]) ++current;
      rank[order_[k]] = current;
    }
    return rank;
  }

 private:
  static constexpr std::size_t kFirstPrefixBytes = 24;
  static constexpr std::size_t kLastPrefixBytes = 6144;

  // Orders order_[lo, hi), a run of lines no shorter prefix could order, and marks in
  // starts_group_ where a line differs from the one before it.
  void Refine(std::size_t lo, std::size_t hi, std::size_t bytes) {
    if (hi - lo < 2) return;
    if (bytes > kLastPrefixBytes) return OrderByComparison(lo, hi);
    std::vector<std::pair<std::string, std::uint32_t>> keyed;
    keyed.reserve(hi - lo);
    for (std::size_t k = lo; k < hi; ++k) {
      keyed.emplace_back(TextSortKeyPrefix(lines_[order_[k]], bytes), order_[k]);
    }
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t k = lo; k < hi; ++k) order_[k] = keyed[k - lo].second;
    // Runs in which each prefix equals, or begins, the next are undecided so far.
    std::size_t run = 0;
    bool complete = true;  // every prefix of the run is its whole key
    for (std::size_t k = 0; k <= keyed.size(); ++k) {
      if (k < keyed.size() && k > run && Related(keyed[k - 1].first, keyed[k].first)) {
        complete = complete && keyed[k].first.size() < bytes;
        continue;
      }
      if (k > run + 1) {
        for (std::size_t m = run + 1; m < k; ++m) starts_group_[lo + m] = false;
        if (complete) {
          OrderByComparison(lo + run, lo + k);
        } else {
          Refine(lo + run, lo + k, bytes * 4);
        }
      }
      if (k < keyed.size()) {
        starts_group_[lo + k] = true;
        run = k;
        complete = keyed[k].first.size() < bytes;
      }
    }
  }

  static bool Related(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    return a.compare(0, common, b, 0, common) == 0;
  }

  void OrderByComparison(std::size_t lo, std::size_t hi) {
    const auto first = order_.begin() + static_cast<std::ptrdiff_t>(lo);
    const auto last = order_.begin() + static_cast<std::ptrdiff_t>(hi);
    std::sort(first, last, [&](std::uint32_t a, std::uint32_t b) {
      return TextCompare(lines_[a], lines_[b]) < 0;
    });
    starts_group_[lo] = true;
    for (std::size_t k = lo + 1; k < hi; ++k) {
      starts_group_[k] = TextCompare(lines_[order_[k - 1]], lines_[order_[k]]) != 0;
    }
  }

  const std::vector<std::u16string>& lines_;
  std::vector<std::uint32_t> order_;
  std::vector<bool> starts_group_;
};

// Where the comparisons stopped: step `i` had made its comparisons with cells below `j`.
struct Stop {
  bool cancelled = false;
  std::size_t i = 0;
  std::size_t j = 0;
};

// The pumps, cancel checks and progress of every comparison, in their order. The comparisons
// never touch the frame, so their result is worked out separately. Until the pump that polls
// nothing can change the cancel flag, so the pumps up to it are made as one block.
Stop PumpComparisons(RunFrame& frame, std::size_t count) {
  for (std::size_t i = 0; i + 1 < count; ++i) {
    for (std::size_t j = i + 1; j < count;) {
      if (frame.IsCancelRequested()) return Stop{true, i, j};
      const std::size_t block =
          std::min(static_cast<std::size_t>(frame.pumps_until_poll()), count - j);
      frame.PumpEventsRepeatedly(static_cast<int>(block));
      j += block;
    }
    frame.SetProgress(static_cast<std::int64_t>(i));
  }
  return Stop{};
}

// Counts of positions taken so far, for counting the lines of lower rank between two positions.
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

// The exchange steps themselves on ranks, up to where a cancel stopped them. Each cell packs the
// rank (high half) with the line it holds (low half); a trade is two conditional moves.
std::vector<std::uint32_t> ReplayUntil(const std::vector<std::uint32_t>& rank, Stop stop) {
  const std::size_t n = rank.size();
  std::vector<std::uint64_t> cell(n);
  for (std::size_t k = 0; k < n; ++k) cell[k] = (static_cast<std::uint64_t>(rank[k]) << 32) | k;
  for (std::size_t i = 0; i <= stop.i; ++i) {
    const std::size_t end = i == stop.i ? stop.j : n;
    std::uint64_t least = cell[i];
    for (std::size_t j = i + 1; j < end; ++j) {
      const std::uint64_t other = cell[j];
      const bool trade = (least >> 32) > (other >> 32);
      cell[j] = trade ? least : other;
      least = trade ? other : least;
    }
    cell[i] = least;
  }
  std::vector<std::uint32_t> order(n);
  for (std::size_t k = 0; k < n; ++k) order[k] = static_cast<std::uint32_t>(cell[k]);
  return order;
}

}  // namespace

void SortLinesWithProgress(RunFrame& frame, std::vector<std::u16string>& lines, std::size_t count,
                           const std::function<void()>& close_files) {
  count = std::min(count, lines.size());
  frame.BeginRun(static_cast<std::int64_t>(count));
  const std::vector<std::uint32_t> rank = LineRanker(lines, count).Ranks();
  const Stop stop = PumpComparisons(frame, count);
  const std::vector<std::uint32_t> order =
      stop.cancelled ? ReplayUntil(rank, stop) : FinishedOrder(rank);

  std::vector<std::u16string> sorted(count);
  for (std::size_t k = 0; k < count; ++k) sorted[k] = std::move(lines[order[k]]);
  std::move(sorted.begin(), sorted.end(), lines.begin());

  if (stop.cancelled && close_files) close_files();
  frame.SetProgress(static_cast<std::int64_t>(count));
  frame.FinishRun();
}

}  // namespace sorubex
