// Mode 2 over an arbitrary DI dictionary CSV, with the record count and cancel at any pump.
// Besides what every run holds: the dictionary written is CP932 lines with CR LF, and a
// completed one ends with its closing lines, or with "<dl>" when no entry was opened.
//
// Input: the first byte scripts the run (fuzz_support.h); the rest is the CSV.

#include "di/di_csv.h"
#include "di/di_files.h"
#include "fuzz_support.h"

namespace sorubex::fuzz {
namespace {

void CheckDictionary(const RunResult& r) {
  const std::filesystem::path file = r.folder / kDiRebuiltDictionary;
  if (!r.files->Exists(file)) {
    Check(r.outcome != RunOutcome::kCompleted, "a completed run without ZORVA_DIC2.htm");
    return;
  }
  const std::string bytes = BytesOf(*r.files, file);
  std::vector<std::u16string> lines;
  Check(DecodeWrittenLines(bytes, lines), "ZORVA_DIC2.htm is not CP932 lines ending in CR LF");
  if (r.outcome != RunOutcome::kCompleted) return;
  Check(lines.size() >= 6, "a completed ZORVA_DIC2.htm without its opening lines");
  const bool closed = lines.back() == u"</HTML>";
  const bool no_entry = lines.size() == 6 && lines.back() == u"<dl>";
  Check(closed || no_entry, "a completed ZORVA_DIC2.htm without its closing lines");
}

}  // namespace
}  // namespace sorubex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sorubex;
  static const fuzz::Conversion kDiCsv{
      ConvertDiCsv, 2, "ZORVA_DIC.csv", true, {kDiRebuiltDictionary}};
  fuzz::FuzzConversion(kDiCsv, data, size, fuzz::CheckDictionary);
  return 0;
}
