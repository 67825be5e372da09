// Mode 4 over a generated MY_DICs.csv of 200,000 lines, beside the iconv round trip of the same
// file in the same run (counter vs_iconv; target 0.5 or less).
#include <benchmark/benchmark.h>

#include <random>

#include "bench_support.h"
#include "mydic/my_dic.h"

namespace sorubex::bench {
namespace {

constexpr int kLines = 200000;

std::filesystem::path MyDicInput() {
  const std::filesystem::path dir = BenchFolder("mydic");
  const std::filesystem::path file = dir / "MY_DICs.csv";
  if (std::filesystem::exists(file)) return dir;
  const char* kana[] = {"あすぴりん", "ろきそぷろふぇん", "せふぁくろる", "ぷれどにぞろん"};
  const char* katakana[] = {"アスピリン", "ロキソプロフェン", "セファクロル", "プレドニゾロン"};
  const char* latin[] = {"aspirin", "loxoprofen", "cefaclor", "prednisolone"};
  const char* names[] = {"アスピリン錠１００ｍｇ", "ロキソニン錠６０ｍｇ", "ケフラールカプセル",
                         "プレドニン錠５ｍｇ"};
  std::mt19937 rng(3);
  std::string text;
  for (int i = 0; i < kLines; ++i) {
    const int k = static_cast<int>(rng() % 4);
    text += std::string("\"") + kana[k] + "\",\"" + katakana[k] + "\",\"" + latin[k] + "\",\"" +
            names[k] + std::to_string(i) + "\",\"解熱，鎮痛，抗炎症薬。1日3回!食後に服用\"," +
            "\"副作用: 胃腸障害, 発疹!C:\\資料\\添付文書.pdf\"\r\n";
  }
  WriteCp932(file, text);
  return dir;
}

// Each iteration's time beside the round trip measured in the same run (counter vs_iconv).
void BM_MyDicConversion(benchmark::State& state) {
  const std::filesystem::path dir = MyDicInput();
  TimeConversions<QuietFrame>(state, dir / "MY_DICs.csv", ConvertMyDic, RunOutcome::kCompleted,
                              [&](FormState& form) { form.program_folder = dir; });
}
BENCHMARK(BM_MyDicConversion)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace sorubex::bench

BENCHMARK_MAIN();
