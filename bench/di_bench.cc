// Modes 1 and 2 over a generated DI text of 20,000 records (about 170 MB), each beside the iconv
// round trip of its own input in the same run:
// - mode 1 without its sort (answering Cancel), with all items off and on;
// - mode 2 over the ZORVA_DIC.csv of that run;
// - the whole `sorubex di` command with its sort and the rebuild of ZORVA_DICs.htm, as a child
//   process, for its wall time and its peak memory against the size of ZORVA_DIC.csv.
// The `vs_iconv` counter is the run's time over the round trip's (targets: 0.5 or less for
// modes 1 and 2 alone).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench_support.h"
#include "di/di_csv.h"
#include "di/di_text.h"
#include "di_text_generator.h"
#include "text/utf.h"

namespace sorubex::bench {
namespace {

constexpr int kRecords = 20000;

std::filesystem::path Folder() { return BenchFolder("di"); }
std::filesystem::path DiText() { return Folder() / "DI20000.TXT"; }
std::filesystem::path DiCsv() { return Folder() / "rows" / "ZORVA_DIC.csv"; }

// The generated text, and the ZORVA_DIC.csv of all items made from it, kept between runs.
void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  if (!std::filesystem::exists(DiText())) WriteDiText(DiText(), kRecords);
  if (!std::filesystem::exists(DiCsv())) {
    std::filesystem::create_directories(DiCsv().parent_path());
    NoSortFrame frame;
    RealFileSystem disk;
    frame.State().program_folder = DiCsv().parent_path();
    frame.State().input_file = FromUtf8(DiText().string());
    frame.State().all_items = true;
    ConvertDiText(frame, disk);
  }
}

void BM_DiTextWithoutSort(benchmark::State& state) {
  Prepare();
  const std::filesystem::path out = Folder() / "out";
  std::filesystem::create_directories(out);
  TimeConversions<NoSortFrame>(state, DiText(), ConvertDiText, RunOutcome::kDeclined,
                               [&](FormState& form) {
                                 form.program_folder = out;
                                 form.input_file = FromUtf8(DiText().string());
                                 form.all_items = state.range(0) != 0;
                               });
  state.counters["csv_MB"] =
      static_cast<double>(std::filesystem::file_size(out / "ZORVA_DIC.csv")) / 1e6;
}
BENCHMARK(BM_DiTextWithoutSort)
    ->ArgName("all_items")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void BM_DiCsv(benchmark::State& state) {
  Prepare();
  const std::filesystem::path out = Folder() / "out2";
  std::filesystem::create_directories(out);
  TimeConversions<QuietFrame>(state, DiCsv(), ConvertDiCsv, RunOutcome::kCompleted,
                              [&](FormState& form) {
                                form.mode = Mode::kDiCsv;
                                form.program_folder = out;
                                form.input_file = FromUtf8(DiCsv().string());
                              });
}
BENCHMARK(BM_DiCsv)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Runs the command and waits for it; its peak resident memory in bytes, or -1 when it failed.
long RunChild(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss * 1024L;
}

void BM_SorubexDiWholeRun(benchmark::State& state) {
  Prepare();
  const std::filesystem::path out = Folder() / "cli";
  std::filesystem::create_directories(out);
  std::vector<std::string> args = {SORUBEX_CLI, "di", DiText().string(), "-C", out.string()};
  if (state.range(0) == 1) args.push_back("--all-items");
  double total = 0;
  long peak = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const long rss = RunChild(args);
    const double s = SecondsSince(start);
    if (rss < 0) state.SkipWithError("sorubex di failed");
    peak = std::max(peak, rss);
    total += s;
    state.SetIterationTime(s);
  }
  ReportAgainstIconv(state, DiText(), total);
  const double csv = static_cast<double>(std::filesystem::file_size(out / "ZORVA_DIC.csv"));
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["csv_MB"] = csv / 1e6;
  state.counters["peak_vs_csv"] = static_cast<double>(peak) / csv;
}
BENCHMARK(BM_SorubexDiWholeRun)
    ->ArgName("all_items")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

}  // namespace
}  // namespace sorubex::bench
