// Mode 3 as a whole run (extraction, sort and dictionary) over generated price masters of
// 30,001 and 200,000 lines, each beside the iconv round trip of the same file. The run should
// take at most twice as long as transcoding the file there and back.
#include <benchmark/benchmark.h>

#include <sstream>

#include "bench_support.h"
#include "price/price_key.h"
#include "price/price_master.h"
#include "price/price_row.h"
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

// Each iteration's time beside the round trip measured in the same run (counter vs_iconv).
void BM_PriceMasterConversion(benchmark::State& state) {
  const std::filesystem::path input = PriceMasterInput(static_cast<int>(state.range(0)));
  TimeConversions<QuietFrame>(state, input, ConvertPriceMaster, RunOutcome::kCompleted,
                              [&](FormState& form) {
                                form.program_folder = input.parent_path();
                                form.input_file = FromUtf8(input.string());
                              });
}
BENCHMARK(BM_PriceMasterConversion)
    ->Arg(30001)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// The reading key alone, over the kana names (column 6, in their double quotes) of a generated
// master of 200,000 lines; the time is per key.
// The lines of a generated master of 200,000 lines, without their line ends.
const std::vector<std::u16string>& MasterLines() {
  static const std::vector<std::u16string> lines = [] {
    std::vector<std::u16string> all;
    std::istringstream text(GeneratePriceMaster(200000));
    for (std::string line; std::getline(text, line, '\n');) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      all.push_back(FromUtf8(line));
    }
    return all;
  }();
  return lines;
}

std::vector<std::u16string> KanaNames() {
  std::vector<std::u16string> names;
  std::u16string cleaned;
  std::vector<std::u16string_view> columns;
  for (const std::u16string& line : MasterLines()) {
    CleanAndSplitPriceLine(line, cleaned, columns);
    names.emplace_back(columns.at(price_column::kKanaName));
  }
  return names;
}

// The clean-up and split of one line; the time is per line (some 290 characters).
void BM_CleanAndSplitPriceLine(benchmark::State& state) {
  const std::vector<std::u16string>& lines = MasterLines();
  std::u16string cleaned;
  std::vector<std::u16string_view> columns;
  std::size_t i = 0;
  for (auto _ : state) {
    CleanAndSplitPriceLine(lines[i], cleaned, columns);
    benchmark::DoNotOptimize(columns.data());
    if (++i == lines.size()) i = 0;
  }
}
BENCHMARK(BM_CleanAndSplitPriceLine)->Unit(benchmark::kNanosecond);

void BM_MakeKeyFromPriceKana(benchmark::State& state) {
  static const std::vector<std::u16string> names = KanaNames();
  KanaKeyScratch scratch;
  std::u16string key;
  std::size_t i = 0;
  for (auto _ : state) {
    MakeKeyFromPriceKana(names[i], scratch, key);
    benchmark::DoNotOptimize(key.data());
    if (++i == names.size()) i = 0;
  }
}
BENCHMARK(BM_MakeKeyFromPriceKana)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace sorubex::bench
