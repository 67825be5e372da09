// Shared by the benchmarks: a run frame that does nothing, generated inputs, and the iconv round
// trip that whole runs are measured against.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "run/real_file_system.h"
#include "run/run_frame.h"

namespace sorubex::bench {

class QuietFrame : public RunFrame {
 public:
  QuietFrame() { set_poll_interval(1 << 14); }  // as the command line polls
  void SetProgress(std::int64_t) override {}
  void FinishRun() override {}
  void AbortRun() override {}
  void SetStatusText(std::u16string_view) override {}
  void ShowMessage(std::u16string_view) override {}
  bool AskOkCancel(std::u16string_view) override { return true; }
  void ReportFailure(std::u16string_view) override {}

 protected:
  void ShowRunBegun(std::int64_t) override {}
  void ShowLogLine(std::u16string_view) override {}
  void PollEvents() override {}
};

// A frame that answers Cancel when mode 1 asks whether to sort.
class NoSortFrame : public QuietFrame {
 public:
  bool AskOkCancel(std::u16string_view) override { return false; }
};

// A folder under the system's temporary folder for generated inputs, kept between runs.
std::filesystem::path BenchFolder(const std::string& name);

// `iconv -f CP932 -t UTF-8 | iconv -f UTF-8 -t CP932` over the file into FILE.iconv; seconds of
// wall time.
double IconvRoundTripSeconds(const std::filesystem::path& file);

// The median of three round trips of the file.
double MedianIconvSeconds(const std::filesystem::path& file);

// Counters of a run of `state.iterations()` conversions of `input` taking `total_seconds` in all,
// beside the median round trip measured now, in the same run: input_MB, iconv_s and vs_iconv
// (the mean conversion's time over the round trip's).
void ReportAgainstIconv(benchmark::State& state, const std::filesystem::path& input,
                        double total_seconds);

// Wall seconds since `start`.
double SecondsSince(std::chrono::steady_clock::time_point start);

// Writes UTF-8 text as CP932.
void WriteCp932(const std::filesystem::path& file, const std::string& utf8);

// One conversion an iteration, each with a new Frame and disk, which `prepare` sets up first,
// untimed; `convert` must end as `expected`. Then the counters of ReportAgainstIconv for `input`.
template <typename Frame, typename Prepare>
void TimeConversions(benchmark::State& state, const std::filesystem::path& input,
                     RunOutcome (*convert)(RunFrame&, FileSystem&), RunOutcome expected,
                     Prepare prepare) {
  double total = 0;
  for (auto _ : state) {
    Frame frame;
    RealFileSystem disk;
    prepare(frame.State());
    const auto start = std::chrono::steady_clock::now();
    if (convert(frame, disk) != expected) state.SkipWithError("run failed");
    const double s = SecondsSince(start);
    total += s;
    state.SetIterationTime(s);
  }
  ReportAgainstIconv(state, input, total);
}

}  // namespace sorubex::bench
