// The CP932 codec alone, a line at a time as the readers and writers call it, over three kinds of
// text: price master rows (quoted digits and codes among kana and kanji), dictionary lines (tags
// around Japanese) and the Japanese fields of a user dictionary (few ASCII characters).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "price_master_generator.h"
#include "text/cp932.h"
#include "text/utf.h"

namespace sorubex::bench {
namespace {

std::vector<std::u16string> Lines(const std::string& utf8) {
  std::vector<std::u16string> lines;
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t end = utf8.find("\r\n", at);
    if (end == std::string::npos) end = utf8.size();
    lines.push_back(FromUtf8(utf8.substr(at, end - at)));
    at = end + 2;
  }
  return lines;
}

std::string DictionaryLines(int entries) {
  std::string text;
  for (int i = 0; i < entries; ++i) {
    const std::string name = "ロキソニン錠６０ｍｇ" + std::to_string(i);
    text += "<dt>" + name + "</dt>\r\n<key type=\"かな\">" + name +
            "</key>\r\n<key type=\"かな\">ろきそぷろふぇん</key>\r\n<key type=\"かな\">loxoprofen"
            "</key>\r\n<dd>\r\n【薬価】10.1円／錠<BR>\r\n【医薬品コード】620098801<BR>\r\n"
            "解熱，鎮痛，抗炎症薬。1日3回<BR>食後に服用\r\n</dd>\r\n";
  }
  return text;
}

std::string JapaneseFields(int entries) {
  std::string text;
  for (int i = 0; i < entries; ++i) {
    text += "ろきそぷろふぇん\r\nロキソプロフェン\r\nロキソニン錠６０ｍｇ" + std::to_string(i) +
            "\r\n解熱，鎮痛，抗炎症薬。1日3回<BR>食後に服用\r\n";
  }
  return text;
}

const std::vector<std::u16string>& Sample(int kind) {
  static const std::vector<std::u16string> samples[] = {
      Lines(GeneratePriceMaster(5000)), Lines(DictionaryLines(5000)), Lines(JapaneseFields(5000))};
  return samples[kind];
}

void SetLabel(benchmark::State& state) {
  static const char* const labels[] = {"price rows", "dictionary lines", "Japanese fields"};
  state.SetLabel(labels[state.range(0)]);
}

void BM_EncodeCp932(benchmark::State& state) {
  const std::vector<std::u16string>& lines = Sample(static_cast<int>(state.range(0)));
  // Into room made once, as the line writer encodes into its buffer.
  std::size_t longest = 0;
  for (const std::u16string& line : lines) longest = std::max(longest, line.size());
  std::string room(longest * kCp932MaxBytesPerCharacter, '\0');
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const std::u16string& line : lines) {
      char* out = room.data();
      std::size_t bad = 0;
      if (!EncodeCp932(line, out, bad)) state.SkipWithError("not CP932");
      bytes += static_cast<std::size_t>(out - room.data());
    }
    benchmark::DoNotOptimize(room.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  SetLabel(state);
}
BENCHMARK(BM_EncodeCp932)->DenseRange(0, 2);

void BM_DecodeCp932(benchmark::State& state) {
  std::vector<std::string> lines;
  for (const std::u16string& line : Sample(static_cast<int>(state.range(0)))) {
    std::size_t bad = 0;
    EncodeCp932(line, lines.emplace_back(), bad);
  }
  std::u16string out;
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      out.clear();
      std::size_t bad = 0;
      if (!DecodeCp932(line, out, bad)) state.SkipWithError("not CP932");
      bytes += line.size();
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  SetLabel(state);
}
BENCHMARK(BM_DecodeCp932)->DenseRange(0, 2);

}  // namespace
}  // namespace sorubex::bench
