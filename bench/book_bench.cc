// The viewers' books, each alone, of the two large dictionaries users convert: YAKKAs.htm of the
// real price master (19,747 entries) and ZORVA_DIC.htm of a generated DI text of 12,100 records
// with every item (about 100 MB). Each book's CPU time (user + system, all threads) is set
// beside, measured in the same run:
// - book_cpu_s: the book's, the median of its three runs;
// - mode_cpu_s: the mode that wrote the .htm (mode 3; mode 1 up to its sort question, declined),
//   the median of three runs; vs_mode is the book's time over it (goal: 1 or less);
// - iconv_cpu_s: the CP932 round trip of the .htm (`iconv` there and back, the children's CPU
//   time), the median of three; vs_iconv the book's time over it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <vector>

#include "bench_support.h"
#include "book/epwing_book.h"
#include "book/stardict_run.h"
#include "di/di_text.h"
#include "di_text_generator.h"
#include "price/price_master.h"
#include "text/utf.h"

namespace sorubex::bench {
namespace {

constexpr int kDiRecords = 12100;

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// CPU seconds of `run` in this process.
double ProcessCpuSeconds(const std::function<void()>& run) {
  const double start = CpuSeconds(RUSAGE_SELF);
  run();
  return CpuSeconds(RUSAGE_SELF) - start;
}

double MedianOfThree(const std::function<double()>& measure) {
  std::vector<double> t{measure(), measure(), measure()};
  std::sort(t.begin(), t.end());
  return t[1];
}

// The round trip's CPU time: that of the shell and the two iconv processes, all waited for.
double IconvCpuSeconds(const std::filesystem::path& file) {
  const std::string command = "iconv -f CP932 -t UTF-8 '" + file.string() +
                              "' | iconv -f UTF-8 -t CP932 > '" + file.string() + ".iconv'";
  const double start = CpuSeconds(RUSAGE_CHILDREN);
  if (std::system(command.c_str()) != 0) throw std::runtime_error("iconv failed: " + command);
  return CpuSeconds(RUSAGE_CHILDREN) - start;
}

struct BookInput {
  std::filesystem::path htm;
  double mode_cpu = 0;
  double iconv_cpu = 0;
};

BookInput PriceInput() {
  const std::filesystem::path dir = BenchFolder("book-price");
  BookInput input{dir / "YAKKAs.htm"};
  input.mode_cpu = MedianOfThree([&] {
    return ProcessCpuSeconds([&] {
      QuietFrame frame;
      RealFileSystem disk;
      frame.State().program_folder = dir;
      frame.State().input_file = (std::filesystem::path(SORUBEX_REAL_PRICE_MASTER)).u16string();
      if (ConvertPriceMaster(frame, disk) != RunOutcome::kCompleted) {
        throw std::runtime_error("mode 3 failed");
      }
    });
  });
  return input;
}

BookInput DiInput() {
  const std::filesystem::path dir = BenchFolder("book-di");
  const std::filesystem::path text = dir / "DI12100.TXT";
  if (!std::filesystem::exists(text)) WriteDiText(text, kDiRecords);
  BookInput input{dir / "ZORVA_DIC.htm"};
  input.mode_cpu = MedianOfThree([&] {
    return ProcessCpuSeconds([&] {
      NoSortFrame frame;
      RealFileSystem disk;
      frame.State().program_folder = dir;
      frame.State().input_file = text.u16string();
      frame.State().all_items = true;
      if (ConvertDiText(frame, disk) != RunOutcome::kDeclined) {
        throw std::runtime_error("mode 1 failed");
      }
    });
  });
  return input;
}

// Made once a run: the .htm by its mode, the mode's and the round trip's times.
const BookInput& Input(int which) {
  static std::vector<BookInput> inputs(2);
  BookInput& input = inputs[static_cast<std::size_t>(which)];
  if (input.htm.empty()) {
    input = which == 0 ? PriceInput() : DiInput();
    input.iconv_cpu = MedianOfThree([&] { return IconvCpuSeconds(input.htm); });
  }
  return input;
}

using Book = RunOutcome (*)(RunFrame&, FileSystem&, const std::filesystem::path& htm,
                            const std::filesystem::path& out);

void TimeBook(benchmark::State& state, Book book) {
  const BookInput& input = Input(static_cast<int>(state.range(0)));
  const std::filesystem::path out = input.htm.parent_path() / "books";
  std::filesystem::create_directories(out);
  std::vector<double> times;
  for (auto _ : state) {
    const double s = ProcessCpuSeconds([&] {
      QuietFrame frame;
      RealFileSystem disk;
      if (book(frame, disk, input.htm, out) != RunOutcome::kCompleted) {
        state.SkipWithError("the book was not written");
      }
    });
    times.push_back(s);
    state.SetIterationTime(s);
  }
  // The median, as the mode's and the round trip's times are taken.
  std::sort(times.begin(), times.end());
  const double median = times.empty() ? 0 : times[times.size() / 2];
  state.counters["input_MB"] = static_cast<double>(std::filesystem::file_size(input.htm)) / 1e6;
  state.counters["book_cpu_s"] = median;
  state.counters["mode_cpu_s"] = input.mode_cpu;
  state.counters["iconv_cpu_s"] = input.iconv_cpu;
  state.counters["vs_mode"] = median / input.mode_cpu;
  state.counters["vs_iconv"] = median / input.iconv_cpu;
}

RunOutcome Epwing(RunFrame& frame, FileSystem& files, const std::filesystem::path& htm,
                  const std::filesystem::path& out) {
  return WriteEpwingBook(frame, files, {htm}, out);
}

RunOutcome StarDict(RunFrame& frame, FileSystem& files, const std::filesystem::path& htm,
                    const std::filesystem::path& out) {
  return WriteStarDictionaries(frame, files, {htm}, out, {2024, 5, 31});
}

void BM_EpwingBook(benchmark::State& state) { TimeBook(state, Epwing); }
void BM_StarDictBook(benchmark::State& state) { TimeBook(state, StarDict); }

// Argument 0: the real price master's YAKKAs.htm; 1: the DI dictionary of about 100 MB.
BENCHMARK(BM_EpwingBook)
    ->ArgName("di")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_StarDictBook)
    ->ArgName("di")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace
}  // namespace sorubex::bench
