// Whole runs of the sorubex command on generated inputs far beyond real size, for their wall time
// and their peak memory (the child's maximum resident set):
//   build/sorubex_scale [--small]
// - mode 4 on MY_DICs.csv of 100,000 and 1,000,000 lines;
// - mode 1 with all items (its sort and the rebuild of ZORVA_DICs.htm included) on DI text of
//   about 100 MB and 1 GB;
// - mode 2 on the ZORVA_DIC.csv of each of those runs;
// - mode 3 on price masters of 20,000 lines (a real full file) and 200,000 lines.
// Modes 2 and 4 stream, so their peak must stay under 64 MB at every size; modes 1 and 3 keep their
// rows and grow with them. Exits with 1 when a run fails or a streaming mode passes 64 MB.
// --small divides every size by ten. Inputs are kept in the benchmark folder between runs.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "di_text_generator.h"
#include "run/real_file_system.h"
#include "text/line_writer.h"
#include "text/utf.h"

extern char** environ;

namespace sorubex::bench {
namespace {

namespace fs = std::filesystem;

constexpr double kStreamingLimitMb = 64;

struct Measured {
  bool ok = false;
  double seconds = 0;
  double peak_mb = 0;
};

// Runs `sorubex ARGS` with its output in `log`.
Measured RunSorubex(const std::vector<std::string>& args, const fs::path& log) {
  std::vector<std::string> all = {SORUBEX_CLI};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Measured m;
  if (failed != 0) return m;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return m;
}

// Writes the lines `line(i)` gives for i below `count`, as CP932 with CR LF.
template <typename Line>
void WriteLines(const fs::path& file, long count, Line line) {
  RealFileSystem disk;
  IoError error{};
  std::unique_ptr<LineWriter> out = CreateLineWriter(disk, file, error);
  if (!out) throw std::runtime_error("cannot create " + file.string());
  for (long i = 0; i < count; ++i) out->WriteLine(FromUtf8(line(i)));
  if (!out->Close()) throw std::runtime_error("cannot write " + file.string());
}

void WriteMyDic(const fs::path& file, long lines) {
  const char* kana[] = {"あすぴりん", "ろきそぷろふぇん", "せふぁくろる", "ぷれどにぞろん"};
  const char* katakana[] = {"アスピリン", "ロキソプロフェン", "セファクロル", "プレドニゾロン"};
  const char* names[] = {"アスピリン錠１００ｍｇ", "ロキソニン錠６０ｍｇ", "ケフラールカプセル",
                         "プレドニン錠５ｍｇ"};
  WriteLines(file, lines, [&](long i) {
    const int k = static_cast<int>(i % 4);
    return std::string("\"") + kana[k] + "\",\"" + katakana[k] + "\",\"key" + std::to_string(i) +
           "\",\"" + names[k] + std::to_string(i) +
           "\",\"解熱，鎮痛，抗炎症薬。1日3回!食後に服用\",\"副作用: 胃腸障害, 発疹\"";
  });
}

void WritePriceMaster(const fs::path& file, long lines) {
  const char* names[] = {"ロキソプロフェン錠", "アムロジピン錠", "ファモチジン散", "レバミピド錠"};
  const char* kana[] = {"ﾛｷｿﾌﾟﾛﾌｪﾝｼﾞｮｳ", "ｱﾑﾛｼﾞﾋﾟﾝｼﾞｮｳ", "ﾌｧﾓﾁｼﾞﾝｻﾝ", "ﾚﾊﾞﾐﾋﾟﾄﾞｼﾞｮｳ"};
  std::mt19937 rng(5);
  WriteLines(file, lines, [&](long i) {
    const int k = static_cast<int>(rng() % 4);
    const std::string n = std::to_string(i);
    std::string line = "\"3\",\"Y\",\"6" + std::string(8 - n.size(), '0') + n + "\",\"10\",\"" +
                       names[k] + n + "\",\"10\",\"" + kana[k] + n +
                       "MG\",\"16\",\"1\",\"錠\",\"1\",\"" + std::to_string(rng() % 1000) +
                       ".10\",\"0\",\"" + std::to_string(rng() % 6) + "\",\"0\",\"0\",\"" +
                       std::to_string(rng() % 2) + "\"";
    for (int c = 17; c <= 34; ++c) line += c == 29 ? ",\"20240401\"" : ",\"0\"";
    return line;
  });
}

struct Row {
  std::string mode;
  std::string input;
  double input_mb;
  Measured m;
  bool streaming;
};

std::vector<Row> g_rows;

// Generated inputs go by their file name, the CSV of a mode 1 run with its run's folder.
void Record(const std::string& mode, const fs::path& input, const Measured& m, bool streaming) {
  const double mb = static_cast<double>(fs::file_size(input)) / (1024.0 * 1024.0);
  const std::string folder = input.parent_path().filename().string();
  const std::string name =
      (folder.starts_with("di-") ? folder + "/" : "") + input.filename().string();
  g_rows.push_back({mode, name, mb, m, streaming});
  std::printf("%-6s %-32s %9.1f MB %8.1f s %9.1f MB  %s\n", mode.c_str(), name.c_str(), mb,
              m.seconds, m.peak_mb,
              !m.ok                                         ? "FAILED"
              : streaming && m.peak_mb >= kStreamingLimitMb ? "OVER 64 MB"
                                                            : "ok");
  std::fflush(stdout);
}

fs::path Fresh(const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace
}  // namespace sorubex::bench

int main(int argc, char** argv) {
  using namespace sorubex::bench;
  const bool small = argc > 1 && std::strcmp(argv[1], "--small") == 0;
  const long scale = small ? 10 : 1;
  const fs::path root = BenchFolder(small ? "scale-small" : "scale");
  std::printf("%-6s %-32s %12s %10s %12s\n", "mode", "input", "size", "wall", "peak RSS");

  for (long lines : {100000L / scale, 1000000L / scale}) {
    const fs::path dir = Fresh(root / ("mydic-" + std::to_string(lines)));
    const fs::path input = root / ("MY_DICs-" + std::to_string(lines) + ".csv");
    if (!fs::exists(input)) WriteMyDic(input, lines);
    fs::copy_file(input, dir / "MY_DICs.csv");
    Record("4", input, RunSorubex({"mydic", "-C", dir.string()}, dir / "log.txt"), true);
  }

  // About 8,700 bytes a record: 12,000 records are some 100 MB, 120,000 some 1 GB.
  for (int records : {12000 / static_cast<int>(scale), 120000 / static_cast<int>(scale)}) {
    const fs::path text = root / ("DI" + std::to_string(records) + ".TXT");
    if (!fs::exists(text)) WriteDiText(text, records);
    const fs::path dir = Fresh(root / ("di-" + std::to_string(records)));
    Record("1", text,
           RunSorubex({"di", text.string(), "--all-items", "--sort", "-C", dir.string()},
                      dir / "log.txt"),
           false);
    const fs::path csv = dir / "ZORVA_DIC.csv";
    if (!fs::exists(csv)) continue;
    const fs::path out = Fresh(root / ("dicsv-" + std::to_string(records)));
    Record("2", csv, RunSorubex({"dicsv", csv.string(), "-C", out.string()}, out / "log.txt"),
           true);
  }

  for (long lines : {20000L / scale, 200000L / scale}) {
    const fs::path input = root / ("y-" + std::to_string(lines) + ".csv");
    if (!fs::exists(input)) WritePriceMaster(input, lines);
    const fs::path dir = Fresh(root / ("price-" + std::to_string(lines)));
    Record("3", input, RunSorubex({"price", input.string(), "-C", dir.string()}, dir / "log.txt"),
           false);
  }

  bool ok = true;
  for (const Row& row : g_rows) {
    ok = ok && row.m.ok && !(row.streaming && row.m.peak_mb >= kStreamingLimitMb);
  }
  return ok ? 0 : 1;
}
