// What mode 3 takes for a line of the price master. Every line of the published masters and of
// the fixtures fits, in every revision's column count, deletion lines included; no line of a DI
// text or a DI dictionary CSV does.
#include "price/price_master_kind.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "text/cp932.h"
#include "text/utf.h"

namespace sorubex {
namespace {

// `count` quoted columns, column 2 holding `code`.
std::string Columns(int count, const std::string& code = "620000101") {
  std::string line;
  for (int i = 0; i < count; ++i) {
    if (i > 0) line += ",";
    line += "\"" + (i == 2 ? code : std::to_string(i)) + "\"";
  }
  return line;
}

TEST(PriceMasterKind, LinesOfTheMasterAndLinesOfOtherKinds) {
  const struct {
    std::string line;
    bool fits;
  } cases[] = {
      {Columns(35), true},
      {Columns(34), true},
      {Columns(42), true},
      {Columns(35, ""), true},            // a drug code left empty
      {Columns(35, "６２０００"), true},  // of either width
      {Columns(33), false},
      {Columns(35, "62000010A"), false},
      {Columns(35, "1000001100000001サンプル錠"), false},  // where a DI CSV row has a DI line
      {Columns(34).replace(0, 4, "0,"), false},            // column 0 unquoted: 34 become 33
      {"2171022100000001アムロジピン錠!", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(FitsPriceMasterLine(FromUtf8(c.line)), c.fits);
  }
}

TEST(PriceMasterKind, EveryLineOfTheFilesOfEachKind) {
  const struct {
    const char* file;
    bool readable;  // kept in UTF-8 with LF, else in the program's CP932 with CR LF
    bool fits;
  } files[] = {
      {"price/real/y_20240613.csv", false, true},
      {"price/real/y_20241205.csv", false, true},
      {"price/real/y_ALL20240531.csv", false, true},
      {"price/cases.csv", true, true},
      {"input_kind/y.csv", false, true},
      {"../../samples/y.csv", false, true},
      {"di/records.txt", true, false},
      {"input_kind/DI0001.TXT", false, false},
      {"di/records.all.expected.csv", true, false},
      {"input_kind/ZORVA_DIC.csv", false, false},
      {"mydic/example.csv", true, false},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    const std::string bytes =
        f.readable ? testing::FixtureBytes(f.file) : testing::ReadBytes(testing::TestData(f.file));
    std::size_t start = 0;
    int lines = 0;
    while (start < bytes.size()) {
      std::size_t end = bytes.find("\r\n", start);
      if (end == std::string::npos) end = bytes.size();
      std::u16string line;
      std::size_t bad_offset = 0;
      ASSERT_TRUE(
          DecodeCp932(std::string_view(bytes).substr(start, end - start), line, bad_offset));
      if (!line.empty()) {
        ++lines;
        EXPECT_EQ(FitsPriceMasterLine(line), f.fits) << "line " << lines << ": " << ToUtf8(line);
      }
      start = end + 2;
    }
    EXPECT_GT(lines, 0);
  }
}

}  // namespace
}  // namespace sorubex
