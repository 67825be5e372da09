// The line sort over 30,001 price-like rows: the exchange steps run on integer ranks, so the
// whole sort, with an event pump per comparison, stays well under a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "bench_support.h"
#include "run/line_sort.h"
#include "text/utf.h"

namespace sorubex::bench {
namespace {

std::vector<std::u16string> Rows(int n, int distinct) {
  const char* syllables[] = {"あ", "か", "さ", "た", "な", "は",
                             "ま", "や", "ら", "わ", "ぷ", "ぎ"};
  std::mt19937 rng(5);
  std::vector<std::u16string> rows;
  for (int i = 0; i < n; ++i) {
    std::string key;
    const int id = static_cast<int>(rng() % static_cast<unsigned>(distinct));
    for (int k = id; k > 0; k /= 12) key += syllables[k % 12];
    rows.push_back(FromUtf8(key + ",\"ｻﾝﾌﾟﾙ\",\"サンプル錠\",\"10.10\",\"錠\",\"\",\"先発品\""));
  }
  return rows;
}

void BM_SortLinesWithProgress(benchmark::State& state) {
  const std::vector<std::u16string> rows =
      Rows(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    std::vector<std::u16string> lines = rows;
    QuietFrame frame;
    SortLinesWithProgress(frame, lines);
    benchmark::DoNotOptimize(lines.data());
  }
}
// All distinct, and many equal rows.
BENCHMARK(BM_SortLinesWithProgress)
    ->Args({30001, 1000000})
    ->Args({30001, 3000})
    ->Args({200000, 20000})
    ->Args({1000000, 1000000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The longest stretch of a sort without a poll of the frame, which bounds how long a click on
// 中断 waits to be seen: a frame polling every 4,096 pumps, as the window does at most.
class GapFrame : public QuietFrame {
 public:
  GapFrame() { set_poll_interval(4096); }
  double longest_ms = 0;

 protected:
  void PollEvents() override {
    const auto now = std::chrono::steady_clock::now();
    if (polled_) {
      longest_ms =
          std::max(longest_ms, std::chrono::duration<double, std::milli>(now - last_).count());
    }
    polled_ = true;
    last_ = now;
  }

 private:
  bool polled_ = false;
  std::chrono::steady_clock::time_point last_;
};

void BM_LongestStretchWithoutAPoll(benchmark::State& state) {
  const std::vector<std::u16string> rows =
      Rows(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  double longest = 0;
  for (auto _ : state) {
    std::vector<std::u16string> lines = rows;
    GapFrame frame;
    SortLinesWithProgress(frame, lines);
    longest = std::max(longest, frame.longest_ms);
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["longest_ms_without_poll"] = longest;
}
BENCHMARK(BM_LongestStretchWithoutAPoll)
    ->Args({1000000, 1000000})
    ->Args({1000000, 3000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace sorubex::bench
