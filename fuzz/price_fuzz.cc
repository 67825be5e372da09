// Mode 3 over an arbitrary price master, with cancel at any pump (extraction or sort). Besides
// what every run holds: the line clean-up equals its three replacements done one after the
// other and the split is at every comma found as text; YAKKAs.csv holds the rows of YAKKA.csv in
// ascending order; a completed YAKKAs.htm has its frame and thirteen lines a row.
//
// Input: the first byte scripts the run (fuzz_support.h); the rest is y.csv.

#include "fuzz_support.h"
#include "price/price_master.h"
#include "price/price_row.h"
#include "text/line_reader.h"
#include "text/text_compare.h"

namespace sorubex::fuzz {
namespace {

std::u16string ModelClean(std::u16string_view line) {
  std::u16string s = TextReplaceAll(line, u"\",\"", u"\"\\\"");
  s = TextReplaceAll(s, u"，", u"");
  return TextReplaceAll(s, u"\"\\\"", u"\",\"");
}

// Split at every comma found as text.
std::vector<std::u16string_view> ModelSplit(std::u16string_view text) {
  std::vector<std::u16string_view> parts;
  std::size_t start = 0;
  while (std::optional<TextMatch> m = TextFind(text, u"，", start)) {
    parts.push_back(text.substr(start, m->begin - start));
    start = m->end;
  }
  parts.push_back(text.substr(start));
  return parts;
}

void CheckLines(MemoryFileSystem& files, const std::filesystem::path& file) {
  IoError error{};
  auto reader = OpenLineReader(files, file, error);
  Check(reader != nullptr, "cannot open the input");
  std::u16string line;
  std::u16string cleaned;
  std::vector<std::u16string_view> columns;
  while (!reader->AtEnd() && reader->ReadLine(line)) {
    CleanAndSplitPriceLine(line, cleaned, columns);
    CheckSameText(cleaned, ModelClean(line), "the price line clean-up", line);
    Check(columns == ModelSplit(cleaned), "the columns differ from a split at every comma");
  }
}

void CheckFiles(const RunResult& r) {
  MemoryFileSystem& files = *r.files;
  CheckLines(files, r.folder / "y.csv");
  std::vector<std::u16string> lines;
  for (const char* name : {kPriceRowsFile, kSortedPriceRowsFile, kPriceDictionaryFile}) {
    const std::filesystem::path file = r.folder / name;
    if (!files.Exists(file)) continue;
    CheckThat(DecodeWrittenLines(BytesOf(files, file), lines),
              [&] { return std::string(name) + " is not CP932 lines ending in CR LF"; });
  }
  if (r.outcome != RunOutcome::kCompleted) return;
  const std::string rows = BytesOf(files, r.folder / kPriceRowsFile);
  CheckSortedCopy(rows, BytesOf(files, r.folder / kSortedPriceRowsFile), "YAKKAs.csv");
  std::vector<std::u16string> row_lines;
  DecodeWrittenLines(rows, row_lines);
  Check(DecodeWrittenLines(BytesOf(files, r.folder / kPriceDictionaryFile), lines),
        "YAKKAs.htm is not CP932 lines");
  Check(lines.size() == 9 + 13 * row_lines.size(),
        "YAKKAs.htm is not its frame and 13 lines a row");
}

}  // namespace
}  // namespace sorubex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sorubex;
  static const fuzz::Conversion kPrice{
      ConvertPriceMaster,
      3,
      "y.csv",
      true,
      {kPriceRowsFile, kSortedPriceRowsFile, kPriceDictionaryFile}};
  fuzz::FuzzConversion(kPrice, data, size, fuzz::CheckFiles);
  return 0;
}
