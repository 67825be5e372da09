// The line sort over 30,001 price-like rows: the exchange steps run on integer ranks, so the
// whole sort, with an event pump per comparison, stays well under a second.
#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace sorubex::bench
