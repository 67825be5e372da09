// Mode 3 as a whole run (extraction, sort and dictionary) over generated price masters of
// 30,001 and 200,000 lines, each beside the iconv round trip of the same file. The run should
// take at most twice as long as transcoding the file there and back.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "price/price_master.h"
#include "price_master_generator.h"
#include "text/utf.h"

namespace sorubex::bench {
namespace {

std::filesystem::path PriceMasterInput(int lines) {
  const std::filesystem::path dir = BenchFolder("price-" + std::to_string(lines));
  const std::filesystem::path file = dir / "y.csv";
  if (!std::filesystem::exists(file)) WriteCp932(file, GeneratePriceMaster(lines));
  return file;
}

void BM_PriceMasterConversion(benchmark::State& state) {
  const std::filesystem::path input = PriceMasterInput(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QuietFrame frame;
    frame.State().program_folder = input.parent_path();
    frame.State().gstrInputFile = FromUtf8(input.string());
    if (ConvertPriceMaster(frame) != RunOutcome::kCompleted) state.SkipWithError("run failed");
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(input)));
}
BENCHMARK(BM_PriceMasterConversion)
    ->Arg(30001)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_PriceMasterIconvRoundTrip(benchmark::State& state) {
  const std::filesystem::path input = PriceMasterInput(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.SetIterationTime(IconvRoundTripSeconds(input));
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(input)));
}
BENCHMARK(BM_PriceMasterIconvRoundTrip)
    ->Arg(30001)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace
}  // namespace sorubex::bench
