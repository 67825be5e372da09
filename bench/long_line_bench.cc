// One line of some 10 MB in each mode, beside the iconv round trip of the same file: every
// step over a line must stay linear in its length (target: well under half a second).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "bench_support.h"
#include "di/di_csv.h"
#include "di/di_text.h"
#include "di_text_generator.h"
#include "mydic/my_dic.h"
#include "price/price_master.h"
#include "price_master_generator.h"
#include "text/cp932.h"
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

// A DI text of three records whose second record has one data line of some 10 MB, of `tag`:
// text with "!" breaks, commas, double quotes and half-width kana with sound marks.
std::filesystem::path LongDiText(const std::string& tag) {
  const std::filesystem::path file = BenchFolder("long-di-" + tag) / "DI00003.TXT";
  if (std::filesystem::exists(file)) return file;
  WriteDiText(file, 3);
  std::string text;
  {
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::string piece;
  std::size_t bad = 0;
  EncodeCp932(FromUtf8("ｶﾞｽ,\"注\"!副作"), piece, bad);  // 13 bytes
  const std::size_t data = text.find("1000001" + tag) + 16;
  const std::size_t end = text.find("\r\n", data) - 1;  // the line's last character is dropped
  text.replace(data, end - data, Repeated(piece, 800'000));
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

// Mode 1 without its sort, all items on.
void RunLongDiText(benchmark::State& state, const std::string& tag) {
  const std::filesystem::path input = LongDiText(tag);
  TimeConversions<NoSortFrame>(state, input, ConvertDiText, RunOutcome::kDeclined,
                               [&](FormState& form) {
                                 form.program_folder = input.parent_path();
                                 form.input_file = FromUtf8(input.string());
                                 form.all_items = true;
                               });
}

// A long drug name (TAG100, which feeds the reading keys) and a long item text (TAG211).
void BM_LongNameDiText(benchmark::State& state) { RunLongDiText(state, "100"); }
BENCHMARK(BM_LongNameDiText)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
void BM_LongItemDiText(benchmark::State& state) { RunLongDiText(state, "211"); }
BENCHMARK(BM_LongItemDiText)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// Mode 2 over the ZORVA_DIC.csv that mode 1 made of the long item text: one field of 10 MB.
void BM_LongFieldDiCsv(benchmark::State& state) {
  const std::filesystem::path text = LongDiText("211");
  const std::filesystem::path csv = text.parent_path() / "ZORVA_DIC.csv";
  if (!std::filesystem::exists(csv)) {
    NoSortFrame frame;
    RealFileSystem disk;
    frame.State().program_folder = text.parent_path();
    frame.State().input_file = FromUtf8(text.string());
    frame.State().all_items = true;
    ConvertDiText(frame, disk);
  }
  const std::filesystem::path out = text.parent_path() / "out2";
  std::filesystem::create_directories(out);
  TimeConversions<QuietFrame>(state, csv, ConvertDiCsv, RunOutcome::kCompleted,
                              [&](FormState& form) {
                                form.mode = Mode::kDiCsv;
                                form.program_folder = out;
                                form.input_file = FromUtf8(csv.string());
                              });
}
BENCHMARK(BM_LongFieldDiCsv)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_LongKanaNamePriceMaster(benchmark::State& state) {
  const std::filesystem::path input = LongKanaMaster();
  TimeConversions<QuietFrame>(state, input, ConvertPriceMaster, RunOutcome::kCompleted,
                              [&](FormState& form) {
                                form.program_folder = input.parent_path();
                                form.input_file = FromUtf8(input.string());
                              });
}
BENCHMARK(BM_LongKanaNamePriceMaster)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

void BM_LongLineMyDic(benchmark::State& state) {
  const std::filesystem::path dir = LongMyDic();
  TimeConversions<QuietFrame>(state, dir / "MY_DICs.csv", ConvertMyDic, RunOutcome::kCompleted,
                              [&](FormState& form) { form.program_folder = dir; });
}
BENCHMARK(BM_LongLineMyDic)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace sorubex::bench
