// What modes 1 and 2 take for a line of their kind: a DI text line, a row of a DI dictionary CSV.
// Every line of the files of each kind that the tests and samples hold fits its own rule and
// none of the other's, and no line of a price master fits either.
#include <gtest/gtest.h>

#include "di/di_csv_kind.h"
#include "di/di_line.h"
#include "di/di_text_kind.h"
#include "test_support.h"
#include "text/cp932.h"
#include "text/utf.h"

namespace sorubex {
namespace {

std::vector<std::u16string> LinesOf(const std::string& cp932) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  while (start < cp932.size()) {
    std::size_t end = cp932.find("\r\n", start);
    if (end == std::string::npos) end = cp932.size();
    std::u16string line;
    std::size_t bad_offset = 0;
    EXPECT_TRUE(DecodeCp932(std::string_view(cp932).substr(start, end - start), line, bad_offset));
    if (!line.empty()) lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

TEST(DiInputKind, LinesOfTheLayoutAndLinesOfOtherKinds) {
  const struct {
    const char* line;
    bool di_text;
    bool di_csv;
  } cases[] = {
      {"2171022100000001アムロジピン錠!", true, false},
      {"0000000100000001ダミー錠!", true, false},
      {"１０００００１１００000001全角の数字!", true, false},  // tags are compared as text
      {"2171022100", true, false},                             // code and tag, nothing more
      {"217102210", false, false},                             // one digit short
      {"217102A100000001英字の混じったコード!", false, false},
      {" 2171022100000001前に空白!", false, false},
      // The clean-up takes the double quotes away before the layout is looked at.
      {"\"2171022100000001引用符!\"", true, true},
      {"\"ぶどうとう\",\"ぶどうとう\",\"1000001100000001サンプル錠60mg!\"", false, true},
      {"\"\",\"\",\"1000001100000001キーの無い行!\"", false, true},
      {"  \"ぶどうとう\", \"\" ,\"1000001100000001空白!\"", false, true},
      // A CSV that begins with line fields, as only a hand-made one does, is a DI text to the
      // read pass too: its clean-up leaves the first line field in front.
      {"\"0000000100000001ゼロ錠!\",\"0000000101000002Z!\"", true, true},
      {"\"ぶどうとう\",\"ぶどうとう\"", false, false},  // the keys alone
      {"\"ぶどうとう\",\"ぶどうとう\",\"サンプル錠\"", false, false},
      {"ぶどうとう,ぶどうとう,1000001100000001引用符の無い行!", false, false},
      {"\"ぶどうとう\",ぶどうとう,\"1000001100000001\"", false, false},
      {"\"ぶどうとう\",\"ぶどうとう\",\"1000001100000001閉じていない", false, false},
      {"\"3\",\"Y\",\"620000101\",\"16\",\"アムロジピン錠\"", false, false},  // a price master
      {"\"あすぴりん\",\"アスピリン\",\"aspirin\",\"アスピリン錠\",\"解熱\"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::u16string line = FromUtf8(c.line);
    EXPECT_EQ(FitsDiTextLayout(line), c.di_text);
    EXPECT_EQ(FitsDiCsvRow(line), c.di_csv);
  }
}

TEST(DiInputKind, EveryLineOfTheFilesOfEachKind) {
  const struct {
    const char* file;
    bool readable;  // kept in UTF-8 with LF, else in the program's CP932 with CR LF
    bool di_text;
    bool di_csv;
  } files[] = {
      {"di/records.txt", true, true, false},
      {"input_kind/DI0001.TXT", false, true, false},
      {"../../samples/DI0001.TXT", false, true, false},
      {"di/records.expected.csv", true, false, true},
      {"di/records.all.expected_sorted.csv", true, false, true},
      {"input_kind/ZORVA_DIC.csv", false, false, true},
      {"price/cases.csv", true, false, false},
      {"../../samples/y.csv", false, false, false},
      {"price/real/y_20241205.csv", false, false, false},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    const std::string bytes =
        f.readable ? testing::FixtureBytes(f.file) : testing::ReadBytes(testing::TestData(f.file));
    const std::vector<std::u16string> lines = LinesOf(bytes);
    ASSERT_FALSE(lines.empty());
    for (const std::u16string& line : lines) {
      if (CleanDiLine(line).empty()) continue;  // passed over by the read pass
      EXPECT_EQ(FitsDiTextLayout(line), f.di_text) << ToUtf8(line);
      EXPECT_EQ(FitsDiCsvRow(line), f.di_csv) << ToUtf8(line);
    }
  }
}

}  // namespace
}  // namespace sorubex
