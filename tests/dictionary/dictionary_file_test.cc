/*
 * Checks the exact CP932 bytes that the dictionary line writers produce. Each test hands its calls
 * to Written as a lambda and compares the returned bytes with lines spelled out in the test or
 * with the output of a second route.
 */
#include "dictionary/dictionary_file.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace sorubex {
namespace {

// The bytes that `write` puts into a file of its own.
std::string Written(const std::function<void(LineWriter&)>& write) {
  const testing::WrittenFile written = testing::WriteFile(write);
  // An ASSERT would not compile in a function that returns a value, so a failed write is recorded
  // and the bytes are still compared.
  EXPECT_FALSE(written.error);
  return written.bytes;
}

TEST(DictionaryFile, FrameWithoutEntriesIsNineLines) {
  EXPECT_EQ(Written([](LineWriter& file) {
              WriteDictionaryHeader(file, u"MY_DIC");
              WriteDictionaryFooter(file);
            }),
            testing::Cp932Lines(testing::Concat(
                {testing::DictionaryHeaderLines("MY_DIC"), testing::DictionaryFooterLines()})));
}

TEST(DictionaryFile, ElementLinesCarryTextUnescaped) {
  EXPECT_EQ(
      Written([](LineWriter& file) {
        WritePlainHeadwordLine(file, u"A<B>&C");
        WriteBoldHeadwordLine(file, u"サンプル錠");
        WriteKeyLine(file, u"さんぷる");
        // An empty key still gets its whole element, with nothing between the tags.
        WriteKeyLine(file, u"");
      }),
      testing::Cp932Lines({"<dt>A<B>&C</dt>", "<dt><B>サンプル錠</B></dt>",
                           "<key type=\"かな\">さんぷる</key>", "<key type=\"かな\"></key>"}));
}

// The lines for fields already in CP932 are the lines for the same fields as text.
TEST(DictionaryFile, ElementLinesOfEncodedFieldsAreTheSameBytes) {
  // Markup characters, an empty field, and half-width kana with ゔ, which CP932 lacks but both
  // routes must write alike.
  const std::u16string_view fields[] = {u"A<B>&C", u"", u"ｻﾝﾌﾟﾙ錠ゔ"};
  const std::string text = Written([&](LineWriter& file) {
    for (std::u16string_view field : fields) {
      WritePlainHeadwordLine(file, field);
      WriteKeyLine(file, field);
    }
  });
  const std::string encoded = Written([&](LineWriter& file) {
    for (std::u16string_view field : fields) {
      const std::string bytes = EncodedFixedText(field);
      // The std::string argument selects the overload for encoded bytes.
      WritePlainHeadwordLine(file, bytes);
      WriteKeyLine(file, bytes);
    }
  });
  EXPECT_EQ(encoded, text);
  // Unlike ゔ above, é is refused with an exception.
  EXPECT_THROW(EncodedFixedText(u"café"), std::invalid_argument);
}

}  // namespace
}  // namespace sorubex
