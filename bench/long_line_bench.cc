// One line of some 10 MB in modes 3 and 4, beside the iconv round trip of the same file: every
// step over a line must stay linear in its length (target: well under half a second).
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "mydic/my_dic.h"
#include "price/price_master.h"
#include "price_master_generator.h"
#include "text/utf.h"

namespace sorubex::bench {
namespace {

constexpr std::size_t kRepeats = 1'000'000;  // 10 characters each, one byte each in CP932

std::string Repeated(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// A master of three lines whose second drug's kana name (column 6) is some 10 MB long: it begins
// with a maker's prefix found all along it, and holds small kana and sound marks throughout.
std::filesystem::path LongKanaMaster() {
  const std::filesystem::path file = BenchFolder("long-price") / "y.csv";
  if (std::filesystem::exists(file)) return file;
  std::string text = GeneratePriceMaster(3);
  std::size_t line = text.find("\r\n") + 2;
  std::size_t column = line;
  for (int i = 0; i < 6; ++i) column = text.find("\",\"", column) + 3;
  const std::size_t end = text.find('"', column);
  text.replace(column, end - column, Repeated("ﾂﾑﾗﾉｶｯｺﾝﾄｳ", kRepeats));
  WriteCp932(file, text);
  return file;
}

// A user dictionary of three lines, the second with a definition of some 10 MB of commas,
// quotes, backslashes and exclamation marks among text.
std::filesystem::path LongMyDic() {
  const std::filesystem::path dir = BenchFolder("long-mydic");
  const std::filesystem::path file = dir / "MY_DICs.csv";
  if (std::filesystem::exists(file)) return dir;
  const std::string row = "\"あ\",\"ア\",\"a\",\"見出し\",\"説明\"\r\n";
  WriteCp932(file, row + "\"い\",\"イ\",\"i\",\"長い行\",\"" +
                       Repeated("ab,\"c\\d!e", kRepeats + kRepeats / 9) + "\"\r\n" + row);
  return dir;
}

void BM_LongKanaNamePriceMaster(benchmark::State& state) {
  const std::filesystem::path input = LongKanaMaster();
  double total = 0;
  for (auto _ : state) {
    QuietFrame frame;
    RealFileSystem disk;
    frame.State().program_folder = input.parent_path();
    frame.State().gstrInputFile = FromUtf8(input.string());
    const auto start = std::chrono::steady_clock::now();
    if (ConvertPriceMaster(frame, disk) != RunOutcome::kCompleted)
      state.SkipWithError("run failed");
    const double s = SecondsSince(start);
    total += s;
    state.SetIterationTime(s);
  }
  ReportAgainstIconv(state, input, total);
}
BENCHMARK(BM_LongKanaNamePriceMaster)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

void BM_LongLineMyDic(benchmark::State& state) {
  const std::filesystem::path dir = LongMyDic();
  double total = 0;
  for (auto _ : state) {
    QuietFrame frame;
    RealFileSystem disk;
    frame.State().program_folder = dir;
    const auto start = std::chrono::steady_clock::now();
    if (ConvertMyDic(frame, disk) != RunOutcome::kCompleted) state.SkipWithError("run failed");
    const double s = SecondsSince(start);
    total += s;
    state.SetIterationTime(s);
  }
  ReportAgainstIconv(state, dir / "MY_DICs.csv", total);
}
BENCHMARK(BM_LongLineMyDic)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace sorubex::bench
