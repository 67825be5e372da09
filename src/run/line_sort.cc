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

// Thrown out of the ranking when a cancel is seen between its steps: its work is dropped, and the
// lines, which it only reads, stay as they were given.
struct RankingCancelled {};

// The pumps, cancel checks and progress of every comparison, in their order, taken a stretch at a
// time. The comparisons never touch the frame, so their result is worked out apart, between these
// stretches. Until the pump that polls, nothing can change the cancel flag: the pumps up to it are
// one block.
class ComparisonPumps {
 public:
  ComparisonPumps(RunFrame& frame, std::size_t count) : frame_(frame), count_(count) {}

  bool done() const { return i_ + 1 >= count_; }

  // Up to and with the next pump that polls, and the cancel check after it; false when a cancel
  // was seen. The check is the one before the next comparison, made early so that a click
  // handled in that poll is seen before more work is done.
  bool ToNextPoll() {
    while (!done()) {
      if (!Checked()) return false;
      if (Block()) return done() || Checked();
    }
    return true;
  }

  // All the pumps left; false when a cancel was seen.
  bool ToEnd() {
    while (!done()) {
      if (!Checked()) return false;
      Block();
    }
    return true;
  }

 private:
  // The cancel check before a comparison, made once.
  bool Checked() {
    if (!checked_) {
      if (frame_.IsCancelRequested()) return false;
      checked_ = true;
    }
    return true;
  }

  // The pumps of the comparisons from j to the next poll or the end of the row; whether they
  // polled.
  bool Block() {
    const int until_poll = frame_.PumpsUntilPoll();
    const std::size_t block = std::min(static_cast<std::size_t>(until_poll), count_ - j_);
    frame_.PumpEvents(static_cast<int>(block));
    checked_ = false;
    j_ += block;
    if (j_ == count_) {
      frame_.SetProgress(static_cast<std::int64_t>(i_));
      ++i_;
      j_ = i_ + 1;
    }
    return block == static_cast<std::size_t>(until_poll);
  }

  RunFrame& frame_;
  std::size_t count_;
  std::size_t i_ = 0;
  std::size_t j_ = 1;
  bool checked_ = false;
};

// Spreads the ranking's work over the comparisons' pumps: after every stretch of work about a
// millisecond long, the pumps go on to their next poll, so a click on 中断 stops the ranking
// within a stretch. Should the pumps run out first (few lines, much work), the frame is pumped
// on its own.
class Pacer {
 public:
  explicit Pacer(RunFrame& frame, ComparisonPumps& pumps) : frame_(frame), pumps_(pumps) {}

  // `work` units done: about a comparison, or a character folded or weighed.
  void Tick(std::size_t work) {
    if (work < left_) {
      left_ -= work;
    } else {
      Pause();
    }
  }

 private:
  static constexpr std::size_t kWorkBetweenPolls = 1 << 17;

  void Pause() {
    left_ = kWorkBetweenPolls;
    if (!pumps_.done()) {
      if (!pumps_.ToNextPoll()) throw RankingCancelled{};
      return;
    }
    frame_.PumpEvents(frame_.PumpsUntilPoll());
    if (frame_.IsCancelRequested()) throw RankingCancelled{};
  }

  RunFrame& frame_;
  ComparisonPumps& pumps_;
  std::size_t left_ = kWorkBetweenPolls;
};

// Orders lines by text comparison with little collation work and memory: a short collation key
// prefix orders most lines; only lines whose prefixes leave the order open are compared whole.
class LineRanker {
 public:
  LineRanker(const std::vector<std::u16string>& lines, std::size_t count, Pacer& pacer)
      : lines_(lines), count_(count), pacer_(pacer) {}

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
                    [this](const Prefix& a, const Prefix& b) {
                      pacer_.Tick(1);
                      return Before(a, b);
                    });
        }
        run = k;
        open = false;
      } else {
        open = open || prefix != chain.back();
      }
      chain.push_back(prefix);
      pacer_.Tick(1);
    }
    std::vector<std::uint32_t> rank(keyed.size());
    std::uint32_t current = 0;
    for (std::size_t k = 0; k < keyed.size(); ++k) {
      if (k > 0 && (keyed[k].view() != keyed[k - 1].view() || keyed[k].tie != keyed[k - 1].tie))
        ++current;
      rank[keyed[k].line] = current;
      pacer_.Tick(1);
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
      pacer_.Tick(keyed[k].size + 1);
    }
    std::sort(keyed.begin(), keyed.end(), [this](const Prefix& a, const Prefix& b) {
      pacer_.Tick(1);
      return a < b;
    });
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
    for (std::size_t k = 0; k < n; ++k) {
      FoldText(lines_[lines[lo + k].line], g.folded[k]);
      pacer_.Tick(g.folded[k].size() + 1);
    }
    const std::span<const std::u16string> folded(g.folded.data(), n);
    g.order.Weigh(folded, [this](std::size_t length) { pacer_.Tick(length + 1); });
    g.sorted.resize(n);
    std::iota(g.sorted.begin(), g.sorted.end(), std::size_t{0});
    std::sort(g.sorted.begin(), g.sorted.end(), [&](std::size_t a, std::size_t b) {
      pacer_.Tick(1);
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
  Pacer& pacer_;
};

}  // namespace

namespace {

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
std::vector<std::uint32_t> FinishedOrder(const std::vector<std::uint32_t>& rank, Pacer& pacer) {
  const std::size_t n = rank.size();
  std::vector<std::uint32_t> by_rank(n);
  std::iota(by_rank.begin(), by_rank.end(), 0u);
  std::stable_sort(by_rank.begin(), by_rank.end(), [&](std::uint32_t a, std::uint32_t b) {
    pacer.Tick(1);
    return rank[a] < rank[b];
  });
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
      pacer.Tick(turns == 0 ? 1 : queue.size());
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
  ComparisonPumps pumps(frame, count);
  Pacer pacer(frame, pumps);
  // After a cancel the callers keep none of the rows: they are left as they were given.
  try {
    const std::vector<std::uint32_t> order =
        FinishedOrder(LineRanker(lines, count, pacer).Ranks(), pacer);
    if (pumps.ToEnd()) {
      std::vector<std::u16string> sorted(count);
      for (std::size_t k = 0; k < count; ++k) sorted[k] = std::move(lines[order[k]]);
      lines = std::move(sorted);
    }
  } catch (const RankingCancelled&) {
  }
  frame.SetProgress(static_cast<std::int64_t>(count));
  frame.FinishRun();
}

}  // namespace sorubex
