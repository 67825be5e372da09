#include "dictionary/dictionary_file.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "text/utf.h"

namespace sorubex {
namespace {

TEST(DictionaryFile, FrameWithoutEntriesIsNineLines) {
  testing::ScratchFolder dir;
  IoError error{};
  auto file = CreateLineWriter(testing::Disk(), dir / "MY_DICs.htm", error);
  ASSERT_TRUE(file);
  WriteDictionaryHeader(*file, u"MY_DIC");
  WriteDictionaryFooter(*file);
  ASSERT_TRUE(file->Close());
  EXPECT_EQ(testing::ReadBytes(dir / "MY_DICs.htm"),
            "<HTML>\r\n<HEAD>\r\n  <TITLE>MY_DIC</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<dl>\r\n"
            "</dl>\r\n</BODY>\r\n</HTML>\r\n");
}

TEST(DictionaryFile, ElementLinesCarryTextUnescaped) {
  EXPECT_EQ(ToUtf8(PlainHeadwordLine(u"A<B>&C")), "<dt>A<B>&C</dt>");
  EXPECT_EQ(ToUtf8(BoldHeadwordLine(u"サンプル錠")), "<dt><B>サンプル錠</B></dt>");
  EXPECT_EQ(ToUtf8(KeyLine(u"さんぷる")), "<key type=\"かな\">さんぷる</key>");
  EXPECT_EQ(ToUtf8(KeyLine(u"")), "<key type=\"かな\"></key>");
}

// The lines for fields already in CP932 are the lines for the same fields as text.
TEST(DictionaryFile, ElementLinesOfEncodedFieldsAreTheSameBytes) {
  testing::ScratchFolder dir;
  IoError error{};
  auto text = CreateLineWriter(testing::Disk(), dir / "text.htm", error);
  auto encoded = CreateLineWriter(testing::Disk(), dir / "encoded.htm", error);
  ASSERT_TRUE(text && encoded);
  for (std::u16string_view field : {u"A<B>&C", u"", u"ｻﾝﾌﾟﾙ錠ゔ"}) {
    WritePlainHeadwordLine(*text, field);
    WriteKeyLine(*text, field);
    const std::string bytes = EncodedFixedText(field);
    WritePlainHeadwordLine(*encoded, bytes);
    WriteKeyLine(*encoded, bytes);
  }
  ASSERT_TRUE(text->Close());
  ASSERT_TRUE(encoded->Close());
  EXPECT_EQ(testing::ReadBytes(dir / "encoded.htm"), testing::ReadBytes(dir / "text.htm"));
  EXPECT_THROW(EncodedFixedText(u"café"), std::invalid_argument);
}

}  // namespace
}  // namespace sorubex
