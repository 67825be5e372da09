#include "dictionary/dictionary_file.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "text/utf.h"

namespace sorubex {
namespace {

TEST(DictionaryFile, FrameWithoutEntriesIsNineLines) {
  testing::ScratchFolder dir;
  IoError error{};
  auto file = LineWriter::Create(dir / "MY_DICs.htm", error);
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

}  // namespace
}  // namespace sorubex
