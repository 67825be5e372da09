// Mode 1 over arbitrary DI text, with all items on or off, the record count, either answer to
// the sort question and cancel at any pump (read pass or sort). Besides what every run holds:
// the line clean-up equals its five replacements done one after the other, the sorted CSV holds
// the rows of the CSV in ascending order, and every file written is CP932 lines with CR LF.
//
// Input: the first byte scripts the run (fuzz_support.h); the rest is the DI text.

#include "di/di_files.h"
#include "di/di_line.h"
#include "di/di_text.h"
#include "fuzz_support.h"
#include "text/cp932.h"
#include "text/line_reader.h"
#include "text/text_compare.h"

namespace sorubex::fuzz {
namespace {

std::u16string ModelClean(std::u16string_view raw) {
  std::u16string s = TextReplaceAll(raw, u"\",\"", u"\"\\\"");
  s = TextReplaceAll(s, u"，", u"");
  s = TextReplaceAll(s, u"\u201C", u"");
  s = TextReplaceAll(s, u"\u201D", u"");
  return TextReplaceAll(s, u"\"", u"");
}

void CheckCleanUp(MemoryFileSystem& files, const std::filesystem::path& file) {
  IoError error{};
  auto reader = OpenLineReader(files, file, error);
  Check(reader != nullptr, "cannot open the input");
  std::u16string line;
  while (!reader->AtEnd() && reader->ReadLine(line)) {
    CheckSameText(CleanDiLine(line), ModelClean(line), "the DI line clean-up", line);
    const std::u16string cleaned = CleanDiLine(line);
    CheckThat(DiLineData(cleaned).size() == (cleaned.size() > 17 ? cleaned.size() - 17 : 0),
              [] { return "the data of a line is not positions 17 to the one before last"; });
  }
}

void CheckFiles(const RunResult& r) {
  MemoryFileSystem& files = *r.files;
  CheckCleanUp(files, r.folder / "DI0001.TXT");
  std::vector<std::u16string> lines;
  for (const char* name : {kDiDictionary, kDiCsv, kDiSortedCsv, kDiSortedDictionary}) {
    const std::filesystem::path file = r.folder / name;
    if (!files.Exists(file)) continue;
    CheckThat(DecodeWrittenLines(BytesOf(files, file), lines),
              [&] { return std::string(name) + " is not CP932 lines ending in CR LF"; });
  }
  const std::string csv = BytesOf(files, r.folder / kDiCsv);
  if (r.outcome == RunOutcome::kCompleted && !csv.empty()) {
    CheckSortedCopy(csv, BytesOf(files, r.folder / kDiSortedCsv), "ZORVA_DICs.csv");
  }
  if (r.outcome == RunOutcome::kDeclined) {
    Check(!files.Exists(r.folder / kDiSortedCsv), "ZORVA_DICs.csv written after Cancel");
  }
}

}  // namespace
}  // namespace sorubex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sorubex;
  static const fuzz::Conversion kDiText{ConvertDiText,
                                        1,
                                        "DI0001.TXT",
                                        true,
                                        {kDiDictionary, kDiCsv, kDiSortedCsv, kDiSortedDictionary}};
  fuzz::FuzzConversion(kDiText, data, size, fuzz::CheckFiles);
  return 0;
}
