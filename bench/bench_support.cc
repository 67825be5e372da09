/*
 * Sets up scratch folders and CP932 input files for the benchmarks, and scales their timings by a
 * yardstick: the median time of three passes of the input through two piped iconv processes. Those
 * passes start after the caller has summed its own seconds, so they add nothing to that total. A
 * failed encoding or iconv command ends in an exception.
 */
#include "bench_support.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "text/cp932.h"
#include "text/utf.h"

namespace sorubex::bench {

std::filesystem::path BenchFolder(const std::string& name) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sorubex-bench-" + name);
  std::filesystem::create_directories(dir);
  return dir;
}

double IconvRoundTripSeconds(const std::filesystem::path& file) {
  // The round trip writes its result beside the input, as a conversion writes its outputs.
  const std::string command = "iconv -f CP932 -t UTF-8 '" + file.string() +
                              "' | iconv -f UTF-8 -t CP932 > '" + file.string() + ".iconv'";
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) throw std::runtime_error("iconv failed: " + command);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double MedianIconvSeconds(const std::filesystem::path& file) {
  std::vector<double> t;
  for (int i = 0; i < 3; ++i) t.push_back(IconvRoundTripSeconds(file));
  std::sort(t.begin(), t.end());
  // After sorting, index 1 is the middle of the three: 1.4, 0.9 and 1.0 s give 1.0, so one slow
  // pass doesn't move the yardstick.
  return t[1];
}

void ReportAgainstIconv(benchmark::State& state, const std::filesystem::path& input,
                        double total_seconds) {
  const double mean = total_seconds / static_cast<double>(state.iterations());
  const double iconv = MedianIconvSeconds(input);
  state.counters["input_MB"] = static_cast<double>(std::filesystem::file_size(input)) / 1e6;
  state.counters["iconv_s"] = iconv;
  // Below 1 the conversion beats iconv: 6 s over 3 iterations is a mean of 2 s, which against a 4
  // s round trip gives 0.5.
  state.counters["vs_iconv"] = mean / iconv;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void WriteCp932(const std::filesystem::path& file, const std::string& utf8) {
  std::string bytes;
  std::size_t bad = 0;
  // Encoding comes before the file is opened, so text outside CP932 throws without truncating a
  // file already there.
  if (!EncodeCp932(FromUtf8(utf8), bytes, bad)) throw std::runtime_error("not CP932");
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace sorubex::bench
