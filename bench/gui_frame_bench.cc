// The window's run frame against a frame that does nothing: mode 4 over 200,000 lines and the
// line sort over 30,001 rows, each with a pump per line or comparison, in the real window on the
// offscreen platform. The window should cost next to nothing beside the work itself.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <random>

#include "app/gui_qt/main_window.h"
#include "app/gui_qt/prompts.h"
#include "bench_support.h"
#include "mydic/my_dic.h"
#include "run/line_sort.h"
#include "text/utf.h"

namespace sorubex::bench {
namespace {

// Prompts that are never shown: a benchmark run never fails or asks.
class SilentPrompts : public Prompts {
 public:
  void ShowMessage(QWidget*, const QString&) override {}
  bool AskOkCancel(QWidget*, const QString&) override { return true; }
  std::optional<QString> ChooseInputFile(QWidget*, const QString&) override { return std::nullopt; }
  QStringList ChooseDictionaryFiles(QWidget*, const QString&) override { return {}; }
};

std::filesystem::path MyDicFolder() {
  const std::filesystem::path dir = BenchFolder("gui-mydic");
  if (std::filesystem::exists(dir / "MY_DICs.csv")) return dir;
  std::string text;
  for (int i = 0; i < 200000; ++i) {
    text += "\"あすぴりん\",\"アスピリン\",\"aspirin\",\"アスピリン錠１００ｍｇ" +
            std::to_string(i) + "\",\"解熱，鎮痛，抗炎症薬。1日3回!食後に服用\"\r\n";
  }
  WriteCp932(dir / "MY_DICs.csv", text);
  return dir;
}

std::vector<std::u16string> Rows(int n) {
  std::mt19937 rng(5);
  std::vector<std::u16string> rows;
  for (int i = 0; i < n; ++i) {
    rows.push_back(FromUtf8("ろきそ" + std::to_string(rng() % 1000000) + ",\"ﾛｷｿﾆﾝ\",\"錠\""));
  }
  return rows;
}

// The window idles between two runs, as it would between two clicks on 実行.
void BetweenRuns(benchmark::State& state) {
  state.PauseTiming();
  QCoreApplication::processEvents();
  state.ResumeTiming();
}

template <typename Frame>
void RunMyDic(benchmark::State& state, Frame& frame) {
  const std::filesystem::path dir = MyDicFolder();
  RealFileSystem disk;
  for (auto _ : state) {
    frame.State().program_folder = dir;
    if (ConvertMyDic(frame, disk) != RunOutcome::kCompleted) state.SkipWithError("run failed");
    BetweenRuns(state);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(dir / "MY_DICs.csv")));
}

template <typename Frame>
void RunSort(benchmark::State& state, Frame& frame) {
  const std::vector<std::u16string> rows = Rows(30001);
  for (auto _ : state) {
    std::vector<std::u16string> lines = rows;
    SortLinesWithProgress(frame, lines);
    benchmark::DoNotOptimize(lines.data());
    BetweenRuns(state);
  }
}

// The longest time the window went without handling its events while a run was under way (from
// its BeginRun to its end): how long a click on 中断 can wait at most.
class EventGap {
 public:
  explicit EventGap(const FormFrame& frame) {
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this, &frame] {
      const qint64 now = clock_.nsecsElapsed();
      if (!frame.running()) {
        last_ = 0;
        return;
      }
      if (last_ != 0) longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
    timer_.start(0);
  }
  double LongestMs() const { return static_cast<double>(longest_) / 1e6; }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  qint64 longest_ = 0;
};

void BM_MyDicQuietFrame(benchmark::State& state) {
  QuietFrame frame;
  RunMyDic(state, frame);
}
void BM_MyDicWindowFrame(benchmark::State& state) {
  SilentPrompts prompts;
  MainWindow window(MyDicFolder(), prompts, nullptr);
  window.show();
  EventGap gap(window.frame());
  RunMyDic(state, window.frame());
  state.counters["longest_wait_ms"] = gap.LongestMs();
}
void BM_SortQuietFrame(benchmark::State& state) {
  QuietFrame frame;
  RunSort(state, frame);
}
void BM_SortWindowFrame(benchmark::State& state) {
  SilentPrompts prompts;
  MainWindow window(MyDicFolder(), prompts, nullptr);
  window.show();
  EventGap gap(window.frame());
  RunSort(state, window.frame());
  state.counters["longest_wait_ms"] = gap.LongestMs();
}

BENCHMARK(BM_MyDicQuietFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_MyDicWindowFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SortQuietFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortWindowFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace sorubex::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
