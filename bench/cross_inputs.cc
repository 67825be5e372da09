// Writes the generated inputs that tests/cross/compare.sh runs through the Linux and the
// Windows build: a DI text, a price master of 30,001 lines with many equal reading keys and a
// MY_DICs.csv of 10,000 lines. Usage: sorubex_cross_inputs FOLDER
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "bench_support.h"
#include "di_text_generator.h"
#include "price_master_generator.h"

namespace {

// Few distinct keys, so that the sort meets long runs of equal ones.
std::string MyDicLines(int lines) {
  const char* kana[] = {"あすぴりん", "ろきそぷろふぇん", "せふぁくろる", "ぷれどにぞろん"};
  const char* names[] = {"アスピリン錠１００ｍｇ", "ロキソニン錠６０ｍｇ", "ケフラールカプセル",
                         "プレドニン錠５ｍｇ"};
  std::mt19937 rng(11);
  std::string text;
  for (int i = 0; i < lines; ++i) {
    const int k = static_cast<int>(rng() % 4);
    text += std::string("\"") + kana[k] + "\",\"" + names[k] + "\",\"x\",\"" + names[k] +
            std::to_string(i % 97) + "\",\"解熱，鎮痛。1日3回!食後\",\"C:\\資料\\" +
            std::to_string(i) + ".pdf\"\r\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sorubex_cross_inputs FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  sorubex::bench::WriteDiText(folder / "DI_CROSS.TXT", 3000);
  // Half of the lines once more: equal keys, whose order only the exchange sort decides.
  std::string master = sorubex::bench::GeneratePriceMaster(15000);
  master += master + sorubex::bench::GeneratePriceMaster(1);
  sorubex::bench::WriteCp932(folder / "y.csv", master);
  sorubex::bench::WriteCp932(folder / "MY_DICs.csv", MyDicLines(10000));
  return 0;
}
