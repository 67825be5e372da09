// The StarDict dictionary of a generated DI dictionary of about 100 MB (20,000 entries of some
// 5 KB), written from entries at hand, beside the iconv round trip of the same dictionary as
// an .htm file in the same run (counter vs_iconv).
#include <benchmark/benchmark.h>

#include <random>

#include "bench_support.h"
#include "book/stardict_writer.h"
#include "text/utf.h"

namespace sorubex::bench {
namespace {

constexpr int kEntries = 20000;

struct GeneratedDictionary {
  std::vector<DictionaryEntry> entries;
  std::filesystem::path htm;  // the same entries as an HTML dictionary, for the round trip
};

const GeneratedDictionary& DiDictionary() {
  static const GeneratedDictionary dictionary = [] {
    GeneratedDictionary d;
    const std::filesystem::path dir = BenchFolder("stardict");
    d.htm = dir / "ZORVA_DICs.htm";
    const char* sections[] = {"【効能・効果】", "【用法・用量】", "【副作用】", "【禁忌】"};
    const char* lines[] = {"通常、成人には1回60mgを1日3回経口投与する。",
                           "Ccr<30mL/minの患者には減量すること。", "①発疹 ②胃腸障害 ③肝機能障害",
                           "ＡＳＴ、ＡＬＴの上昇があらわれることがある。"};
    std::mt19937 rng(5);
    std::string htm = "<HTML>\n<HEAD>\n  <TITLE>ZORVA_DIC</TITLE>\n</HEAD>\n<BODY>\n<dl>\n";
    for (int i = 0; i < kEntries; ++i) {
      DictionaryEntry entry;
      const std::string name = "ロキソプロフェンナトリウム錠" + std::to_string(i) + "mg";
      entry.headword = FromUtf8("<B>" + name + "</B>");
      entry.keys = {FromUtf8("ろきそぷろふぇん" + std::to_string(i)), FromUtf8("ＬＯＸ")};
      htm += "<dt><B>" + name + "</B></dt>\n";
      for (const std::u16string& key : entry.keys)
        htm += "<key type=\"かな\">" + ToUtf8(key) + "</key>\n";
      std::string block;
      while (block.size() < 5000) {
        block += "<B>" + std::string(sections[rng() % 4]) + "</B>";
        for (int l = 0; l < 6; ++l) block += std::string(lines[rng() % 4]) + "<BR>";
      }
      entry.definitions = {FromUtf8(block)};
      htm += "<dd>\n" + block + "\n</dd>\n";
      d.entries.push_back(std::move(entry));
    }
    htm += "</dl>\n</BODY>\n</HTML>\n";
    if (!std::filesystem::exists(d.htm)) WriteCp932(d.htm, htm);
    return d;
  }();
  return dictionary;
}

void BM_StarDictOfDiDictionary(benchmark::State& state) {
  const GeneratedDictionary& dictionary = DiDictionary();
  const std::filesystem::path out = BenchFolder("stardict") / "out";
  double total = 0;
  for (auto _ : state) {
    RealFileSystem disk;
    IoError error{};
    const auto start = std::chrono::steady_clock::now();
    if (!WriteStarDict(disk, out, u"ZORVA_DICs", u"ZORVA_DIC", dictionary.entries, {2024, 5, 21},
                       error)) {
      state.SkipWithError("the StarDict dictionary was not written");
    }
    const double s = SecondsSince(start);
    total += s;
    state.SetIterationTime(s);
  }
  ReportAgainstIconv(state, dictionary.htm, total);
}
BENCHMARK(BM_StarDictOfDiDictionary)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace sorubex::bench
