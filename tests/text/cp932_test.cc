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

// Text of three parts for the word-at-a-time paths: `offset` other characters, so that the run
// begins at every position of a word; a run of `length` ASCII characters; others after it.
// Others of every width: one byte beyond ASCII, two bytes, and kana spelled out in two or four.
std::u16string AsciiRunText(std::size_t offset, std::size_t length, std::u16string_view after) {
  const std::u16string_view others = u"あｶヷ漢ゔ＼ﾟ";
  const std::u16string_view ascii = u"<a\",0~\x7F\x01 \\/dt>";
  std::u16string text;
  for (std::size_t k = 0; k < offset; ++k) text += others[k % others.size()];
  for (std::size_t k = 0; k < length; ++k) text += ascii[(k + offset) % ascii.size()];
  return text.append(after);
}

// What encoding the text one character at a time gives.
std::string EncodeEachCharacter(std::u16string_view text) {
  std::string bytes;
  for (std::size_t k = 0; k < text.size(); ++k) bytes += Encode(text.substr(k, 1));
  return bytes;
}

// Runs of ASCII of every length at every position come out as their characters do one by one,
// and the encoder writes only into the room it was given, four bytes a character.
TEST(Cp932, EncodingAsciiRunsEqualsEncodingEachCharacter) {
  for (std::size_t offset = 0; offset < 9; ++offset) {
    for (std::size_t length = 0; length <= 20; ++length) {
      for (std::u16string_view after : {u"", u"ア", u"ｱbc", u"漢字かなカナ,\"ヷ\"0123456789"}) {
        const std::u16string text = AsciiRunText(offset, length, after);
        const std::string expected = EncodeEachCharacter(text);
        std::string room(text.size() * kCp932MaxBytesPerCharacter + 16, '#');
        char* out = room.data();
        std::size_t bad = 99;
        ASSERT_TRUE(EncodeCp932(text, out, bad)) << ToUtf8(text);
        ASSERT_EQ(std::string(room.data(), out), expected) << ToUtf8(text);
        ASSERT_EQ(room.substr(room.size() - 16), std::string(16, '#')) << ToUtf8(text);
        std::string appended = "kept";
        ASSERT_TRUE(EncodeCp932(text, appended, bad));
        ASSERT_EQ(appended, "kept" + expected);
      }
    }
  }
}

// A character that cannot be written (NUL, which the table has no bytes for, among them) at any
// place in a run of ASCII stops the encoder there: its index is told and the output ends with
// the character before it.
TEST(Cp932, CharacterThatCannotBeWrittenInAnAsciiRunStopsThere) {
  for (char16_t stop : {u'\0', u'é', u'\u20AC'}) {
    for (std::size_t offset = 0; offset < 9; ++offset) {
      for (std::size_t length = 1; length <= 20; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
          std::u16string text = AsciiRunText(offset, length, u"ab漢cdefghij");
          text[offset + at] = stop;
          std::string room(text.size() * kCp932MaxBytesPerCharacter, '#');
          char* out = room.data();
          std::size_t bad = 99;
          ASSERT_FALSE(EncodeCp932(text, out, bad)) << offset << " " << at;
          ASSERT_EQ(bad, offset + at) << offset << " " << length << " " << at;
          const std::string before = EncodeEachCharacter(std::u16string_view(text).substr(0, bad));
          ASSERT_EQ(std::string(room.data(), out), before) << offset << " " << at;
          std::size_t can_bad = 99;
          ASSERT_FALSE(CanEncodeCp932(text, can_bad));
          ASSERT_EQ(can_bad, bad);
        }
      }
    }
  }
}

// The decoder's word-at-a-time path, the same way round: runs of ASCII bytes of every length at
// every byte position decode as their characters do one by one, and a NUL anywhere in one is
// found at its offset with everything before it decoded.
TEST(Cp932, DecodingAsciiRunsEqualsDecodingEachCharacter) {
  for (std::size_t offset = 0; offset < 9; ++offset) {
    for (std::size_t length = 0; length <= 20; ++length) {
      // Spelled-out kana do not decode back to themselves; the rest of the text does.
      std::u16string text = AsciiRunText(offset, length, u"漢字ｶﾅ,\"ア\"0123456789");
      for (char16_t& c : text) c = c == u'ヷ' || c == u'ゔ' ? u'ヴ' : c;
      const std::string bytes = Encode(text);
      ASSERT_EQ(Decode(bytes), text) << ToUtf8(text);
      // The same run with a NUL at each of its bytes.
      const std::size_t run_start = Encode(std::u16string_view(text).substr(0, offset)).size();
      for (std::size_t at = 0; at < length; ++at) {
        std::string with_nul = bytes;
        with_nul[run_start + at] = '\0';
        std::u16string out = u"kept";
        std::size_t bad = 99;
        ASSERT_FALSE(DecodeCp932(with_nul, out, bad)) << offset << " " << at;
        ASSERT_EQ(bad, run_start + at) << offset << " " << length << " " << at;
        ASSERT_EQ(out, u"kept" + text.substr(0, offset + at)) << offset << " " << at;
      }
    }
  }
}

// Whole texts of every kind of character in random order, short runs and long, encode as their
// characters do one by one.
TEST(Cp932, EncodingWholeTextEqualsEncodingEachCharacter) {
  const std::u16string alphabet = u"<dt>\"a,0\x7F\x01 あｶﾟ漢ヷゔ＼～－";
  const std::size_t ascii = 10;  // the alphabet's first characters
  std::mt19937 rng(5);
  for (int round = 0; round < 20000; ++round) {
    std::u16string text;
    const bool ascii_heavy = rng() % 2 == 0;
    for (int k = static_cast<int>(rng() % 60); k > 0; --k) {
      const std::size_t n = ascii_heavy && rng() % 4 != 0 ? ascii : alphabet.size();
      text += rng() % 300 == 0 ? u'é' : alphabet[rng() % n];
    }
    std::size_t bad = 0;
    const bool ok = CanEncodeCp932(text, bad);
    std::string out = "kept";
    ASSERT_EQ(EncodeCp932(text, out, bad), ok) << ToUtf8(text);
    if (ok) {
      ASSERT_EQ(out, "kept" + EncodeEachCharacter(text)) << ToUtf8(text);
    } else {
      ASSERT_EQ(out, "kept" + EncodeEachCharacter(std::u16string_view(text).substr(0, bad)));
    }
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
