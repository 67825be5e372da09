#include "text/cp932.h"

#include <gtest/gtest.h>

#include <random>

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
  EXPECT_EQ(out, "ab");  // what came before it stays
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

// Text decodes as its characters do one by one, wherever runs of ASCII begin and end, and a bad
// byte is found at its offset.
TEST(Cp932, DecodingWholeTextEqualsDecodingEachCharacter) {
  const std::vector<std::string> pieces = {"a",        "0",        "\"",       ",",
                                           "\x7F",     "\t",       "\xB1",     "\xDF",
                                           "\x82\xA0", "\x83\x94", "\x88\x9F", "\xFA\x40",
                                           "\x81\x5C", "\x83\x5C", "\x95\x5C", "\x81\x7E"};
  const std::vector<std::string> bad = {"\x85\x40", "\x82\x20", "\x80", "\xA0",
                                        std::string(1, '\0')};
  std::mt19937 rng(9);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    std::u16string expected;
    std::size_t expected_bad = std::string::npos;
    for (int k = static_cast<int>(rng() % 40); k > 0; --k) {
      // Mostly ASCII, as a price master is, so that runs of eight and more occur.
      const bool ascii = rng() % 3 != 0;
      const std::string& piece = ascii ? pieces[rng() % 6] : pieces[rng() % pieces.size()];
      if (rng() % 200 == 0 && expected_bad == std::string::npos) {
        expected_bad = bytes.size();
        bytes += bad[rng() % bad.size()];
        continue;
      }
      bytes += piece;
      if (expected_bad == std::string::npos) expected += Decode(piece);
    }
    if (rng() % 50 == 0 && expected_bad == std::string::npos) {  // a lead byte left at the end
      expected_bad = bytes.size();
      bytes += "\x82";
    }
    std::u16string out = u"kept";
    std::size_t at = 0;
    const bool ok = DecodeCp932(bytes, out, at);
    ASSERT_EQ(ok, expected_bad == std::string::npos) << round;
    ASSERT_EQ(out, u"kept" + expected) << round;
    if (!ok) {
      ASSERT_EQ(at, expected_bad) << round;
    }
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
