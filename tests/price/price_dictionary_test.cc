#include "price/price_dictionary.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "text/utf.h"

namespace sorubex {
namespace {

// The bytes WritePriceEntry writes for each row in turn, read back as lines.
std::vector<std::string> Entries(const std::vector<std::string>& rows) {
  const testing::WrittenFile written = testing::WriteFile([&](LineWriter& file) {
    PriceEntryScratch scratch;
    for (const std::string& row : rows) WritePriceEntry(file, FromUtf8(row), scratch);
  });
  EXPECT_FALSE(written.error);
  const std::string text = testing::Utf8FromCp932(written.bytes);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size());
  return lines;
}

TEST(PriceEntry, ThirteenLinesFromTheRowsFieldsWithoutQuotes) {
  EXPECT_EQ(Entries({R"(もるひね,"ﾓﾙﾋﾈ","モルヒネ塩酸塩錠１０ｍｇ","126.90","錠","麻薬","後発品",)"
                     R"("620000003","8114001F1001","20240401","20250331")"}),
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
  EXPECT_EQ(Entries({R"(,"","","","","","先発品","620006801","","20241206","")"}),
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
      Entries({R"(てすと,"ﾃｽﾄ","テスト<散>&＂顆粒＂","1","g","","先発品","1","2","3","")"});
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], "<dt>テスト<散>&顆粒</dt>");
  EXPECT_EQ(lines[3], "<key type=\"かな\">テスト<散>&顆粒</key>");
}

// A field CP932 cannot hold stops the file at the first line that holds it, naming the line and
// the character, as for any line written as text.
TEST(PriceEntry, FieldThatCp932CannotHoldIsNamedAtItsLine) {
  const testing::WrittenFile written = testing::WriteFile([](LineWriter& file) {
    PriceEntryScratch scratch;
    WritePriceEntry(file, FromUtf8(R"(あ,"ｱ","名前","1","g","","先発品","1","2","3","")"), scratch);
    WritePriceEntry(file, FromUtf8(R"(い,"ｲ","短","2","g","","後発品","4","5é","6","")"), scratch);
  });
  ASSERT_TRUE(written.error);
  EXPECT_EQ(written.error->kind, IoError::Kind::kEncode);
  EXPECT_EQ(written.error->line, 13 + 10);  // the second entry's 【薬価基準コード】 line
  EXPECT_EQ(written.error->character, u'é');
  // The lines before it stay, the line itself and all after it are not written.
  const std::string text = testing::Utf8FromCp932(written.bytes);
  EXPECT_TRUE(
      text.ends_with("<dt>短</dt>\r\n<key type=\"かな\">い</key>\r\n"
                     "<key type=\"かな\">ｲ</key>\r\n<key type=\"かな\">短</key>\r\n<dd>\r\n"
                     "【薬価】2円／g<BR>\r\n【麻毒覚原向】<BR>\r\n【先発・後発】後発品<BR>\r\n"
                     "【医薬品コード】4<BR>\r\n"))
      << text;
}

TEST(PriceEntry, EntriesOneAfterAnother) {
  const std::vector<std::string> lines =
      Entries({R"(あ,"ｱ","長い名前の薬","1","g","","先発品","1","2","3","")",
               R"(い,"ｲ","短","2","g","","後発品","4","5","6","")"});
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[13], "<dt>短</dt>");
  EXPECT_EQ(lines[13 + 7], "【先発・後発】後発品<BR>");
}

}  // namespace
}  // namespace sorubex
