#include "price/price_dictionary.h"

#include <gtest/gtest.h>

#include "text/utf.h"

namespace sorubex {
namespace {

std::vector<std::string> Entry(const std::string& row) {
  std::vector<std::u16string> lines;
  PriceEntryLines(FromUtf8(row), lines);
  std::vector<std::string> out;
  for (const std::u16string& line : lines) out.push_back(ToUtf8(line));
  return out;
}

TEST(PriceEntry, ThirteenLinesFromTheRowsFieldsWithoutQuotes) {
  EXPECT_EQ(Entry(R"(もるひね,"ﾓﾙﾋﾈ","モルヒネ塩酸塩錠１０ｍｇ","126.90","錠","麻薬","後発品",)"
                  R"("620000003","8114001F1001","20240401","20250331")"),
            (std::vector<std::string>{
                "<dt>モルヒネ塩酸塩錠１０ｍｇ</dt>",
                "<key type=\"かな\">もるひね</key>",
                "<key type=\"かな\">ﾓﾙﾋﾈ</key>",
                "<key type=\"かな\">モルヒネ塩酸塩錠１０ｍｇ</key>",
                "<dd>",
                "【薬価】126.90円／錠<BR>",
                "【麻毒覚原向】麻薬<BR>",
                "【先発・後発】後発品<BR>",
                "【医薬品コード】620000003<BR>",
                "【薬価基準コード】8114001F1001<BR>",
                "【変更年月日】20240401<BR>",
                "【経過措置年月日】20250331<BR>",
                "</dd>",
            }));
}

TEST(PriceEntry, EmptyFieldsStillGiveEveryLine) {
  EXPECT_EQ(Entry(R"(,"","","","","","先発品","620006801","","20241206","")"),
            (std::vector<std::string>{
                "<dt></dt>",
                "<key type=\"かな\"></key>",
                "<key type=\"かな\"></key>",
                "<key type=\"かな\"></key>",
                "<dd>",
                "【薬価】円／<BR>",
                "【麻毒覚原向】<BR>",
                "【先発・後発】先発品<BR>",
                "【医薬品コード】620006801<BR>",
                "【薬価基準コード】<BR>",
                "【変更年月日】20241206<BR>",
                "【経過措置年月日】<BR>",
                "</dd>",
            }));
}

TEST(PriceEntry, MarkupCharactersAndFullWidthQuotes) {
  // "<" and "&" are written as they are; a full-width double quote is a double quote as text.
  const std::vector<std::string> lines =
      Entry(R"(てすと,"ﾃｽﾄ","テスト<散>&＂顆粒＂","1","g","","先発品","1","2","3","")");
  ASSERT_EQ(lines.size(), kPriceEntryLines);
  EXPECT_EQ(lines[0], "<dt>テスト<散>&顆粒</dt>");
  EXPECT_EQ(lines[3], "<key type=\"かな\">テスト<散>&顆粒</key>");
}

TEST(PriceEntry, LinesAreReusedFromRowToRow) {
  std::vector<std::u16string> lines;
  PriceEntryLines(u"あ,\"ｱ\",\"長い名前の薬\",\"1\",\"g\",\"\",\"先発品\",\"1\",\"2\",\"3\",\"\"",
                  lines);
  PriceEntryLines(u"い,\"ｲ\",\"短\",\"2\",\"g\",\"\",\"後発品\",\"4\",\"5\",\"6\",\"\"", lines);
  ASSERT_EQ(lines.size(), kPriceEntryLines);
  EXPECT_EQ(ToUtf8(lines[0]), "<dt>短</dt>");
  EXPECT_EQ(ToUtf8(lines[7]), "【先発・後発】後発品<BR>");
}

}  // namespace
}  // namespace sorubex
