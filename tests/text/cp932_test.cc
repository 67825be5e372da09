#include "text/cp932.h"

#include <gtest/gtest.h>

#include "text/utf.h"

namespace sorubex {
namespace {

std::u16string Decode(std::string_view bytes) {
  std::u16string out;
  std::size_t bad = 0;
  EXPECT_TRUE(DecodeCp932(bytes, out, bad)) << "bad byte at " << bad;
  return out;
}

std::string Encode(std::u16string_view text) {
  std::string out;
  std::size_t bad = 0;
  EXPECT_TRUE(EncodeCp932(text, out, bad)) << "bad character at " << bad;
  return out;
}

TEST(Cp932, MicrosoftMappings) {
  struct Case {
    const char* bytes;
    char16_t c;
  } cases[] = {
      {"\x5C", u'\\'},     {"\x7E", u'~'},      {"\xB6", u'ｶ'},  // single bytes
      {"\x82\xA0", u'あ'}, {"\x81\x60", u'～'}, {"\x81\x7C", u'－'}, {"\x81\x61", u'∥'},
      {"\x81\xCA", u'￢'}, {"\x87\x40", u'①'},  {"\x87\x82", u'№'},   // NEC row 13
      {"\xFA\x40", u'ⅰ'},  {"\xFB\xFC", u'髙'}, {"\xFC\x4B", u'黑'},  // IBM extensions
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes), std::u16string(1, c.c)) << c.bytes;
    EXPECT_EQ(Encode(std::u16string(1, c.c)), c.bytes) << ToUtf8(std::u16string(1, c.c));
  }
  // Characters stored twice are written in Microsoft's preferred place.
  EXPECT_EQ(Encode(Decode("\x87\x90")), "\x81\xE0");  // ≒ of NEC row 13 -> JIS row 2
  EXPECT_EQ(Encode(Decode("\xED\x40")), "\xFA\x5C");  // NEC-selected IBM -> IBM extension
  EXPECT_EQ(Encode(Decode("\xEE\xF9")), "\x81\xCA");  // ￢
}

TEST(Cp932, EveryExtensionCodeRoundTripsToTheSameCharacter) {
  int checked = 0;
  for (int lead : {0x87, 0xED, 0xEE, 0xFA, 0xFB, 0xFC}) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      std::u16string text;
      std::size_t bad = 0;
      if (!DecodeCp932(std::string_view(two, 2), text, bad)) continue;
      ++checked;
      EXPECT_EQ(Decode(Encode(text)), text) << std::hex << lead << " " << trail;
    }
  }
  EXPECT_GT(checked, 700);  // rows 13, 89-92 and 115-119 are populated
}

TEST(Cp932, KanaMissingFromTheCodePageAreSpelledOut) {
  EXPECT_EQ(Encode(u"ゔゕゖ"), "\x83\x94\x83\x95\x83\x96");  // ヴヵヶ
  EXPECT_EQ(Encode(u"ヷヸヹヺ"), Encode(u"ワ゛ヰ゛ヱ゛ヲ゛"));
}

TEST(Cp932, OtherUnencodableCharactersAreErrors) {
  std::string out;
  std::size_t bad = 99;
  EXPECT_FALSE(EncodeCp932(u"abé", out, bad));
  EXPECT_EQ(bad, 2u);
  EXPECT_EQ(out.find('?'), std::string::npos);
}

TEST(Cp932, InvalidBytesReportTheirOffset) {
  struct Case {
    std::string_view bytes;
    std::size_t offset;
  } cases[] = {
      {std::string_view("A\x85\x40", 3), 1},         // unassigned row
      {std::string_view("AB\x82", 3), 2},            // lead byte at the end
      {std::string_view("\x82\xA0\x82\x20", 4), 2},  // trail byte out of range
      {std::string_view("AB\0C", 4), 2},             // NUL: UTF-16 or binary data, not text
      {std::string_view("A\0B\0", 4), 1},
  };
  for (const Case& c : cases) {
    std::u16string out;
    std::size_t bad = 99;
    EXPECT_FALSE(DecodeCp932(c.bytes, out, bad));
    EXPECT_EQ(bad, c.offset);
  }
}

// ICU's table swaps the controls 0x1A, 0x1C and 0x7F; in Microsoft's every byte below 0x80 is
// itself, both ways.
TEST(Cp932, BytesBelow0x80AreThemselves) {
  for (int b = 1; b < 0x80; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Decode(byte), std::u16string(1, static_cast<char16_t>(b))) << std::hex << b;
    EXPECT_EQ(Encode(std::u16string(1, static_cast<char16_t>(b))), byte) << std::hex << b;
  }
}

TEST(Cp932, NulIsNeverWritten) {
  std::string out;
  std::size_t bad = 99;
  EXPECT_FALSE(EncodeCp932(std::u16string_view(u"a\0", 2), out, bad));
  EXPECT_EQ(bad, 1u);
}

}  // namespace
}  // namespace sorubex
