// Writes the generated inputs that tests/cross/compare.sh runs through the Linux and the
// Windows build: a DI text of 3,000 records (DI_CROSS.TXT), a price master of 30,001 lines with
// many equal reading keys (y.csv) and a MY_DICs.csv of 10,000 lines. bench/platforms.sh asks for
// other sizes; a size of 0 leaves that file out.
// Usage: sorubex_cross_inputs FOLDER [--di-records N] [--price-lines N] [--mydic-lines N]
#include <charconv>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <string_view>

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

// Half of the lines twice (equal keys, whose order only the exchange sort decides), then the
// first line once more when the count is odd.
std::string PriceMaster(int lines) {
  std::string half = sorubex::bench::GeneratePriceMaster(lines / 2);
  std::string master = half + half;
  if (lines % 2 == 1) master += sorubex::bench::GeneratePriceMaster(1);
  return master;
}

struct Sizes {
  int di_records = 3000;
  int price_lines = 30001;
  int mydic_lines = 10000;
};

bool ReadCount(std::string_view text, int& count) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size() && count >= 0;
}

// The options after FOLDER; false on anything else.
bool ReadSizes(int argc, char** argv, Sizes& sizes) {
  const struct {
    std::string_view name;
    int Sizes::*count;
  } options[] = {{"--di-records", &Sizes::di_records},
                 {"--price-lines", &Sizes::price_lines},
                 {"--mydic-lines", &Sizes::mydic_lines}};
  for (int i = 2; i < argc; i += 2) {
    bool known = false;
    for (const auto& option : options) {
      if (argv[i] == option.name && i + 1 < argc && ReadCount(argv[i + 1], sizes.*option.count)) {
        known = true;
      }
    }
    if (!known) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Sizes sizes;
  if (argc < 2 || !ReadSizes(argc, argv, sizes)) {
    std::cerr << "usage: sorubex_cross_inputs FOLDER [--di-records N] [--price-lines N]"
                 " [--mydic-lines N]\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  if (sizes.di_records > 0) {
    sorubex::bench::WriteDiText(folder / "DI_CROSS.TXT", sizes.di_records);
  }
  if (sizes.price_lines > 0) {
    sorubex::bench::WriteCp932(folder / "y.csv", PriceMaster(sizes.price_lines));
  }
  if (sizes.mydic_lines > 0) {
    sorubex::bench::WriteCp932(folder / "MY_DICs.csv", MyDicLines(sizes.mydic_lines));
  }
  return 0;
}
