// The compiled-in text tables against ICU, on every code point: the codec and the fold give on
// every platform what ICU gives here. Linux only, where ICU is.
#include "text/text_tables.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <memory>
#include <optional>
#include <random>
#include <string>

#include "text/character_folds.h"
#include "text/cp932.h"
#include "text/utf.h"

namespace sorubex {
namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

class Cp932AgainstIcu : public testing::Test {
 protected:
  void SetUp() override {
    UErrorCode status = U_ZERO_ERROR;
    cnv_.reset(ucnv_open("windows-31j", &status));
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    ucnv_setToUCallBack(cnv_.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(cnv_.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    ucnv_setFallback(cnv_.get(), false);
  }

  // ICU's text for the bytes, or nothing where it stops at an error.
  std::optional<std::u16string> IcuDecode(std::string_view bytes) {
    ucnv_resetToUnicode(cnv_.get());
    UErrorCode status = U_ZERO_ERROR;
    UChar out[8];
    const int32_t n = ucnv_toUChars(cnv_.get(), out, 8, bytes.data(),
                                    static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    return std::u16string(reinterpret_cast<const char16_t*>(out), static_cast<std::size_t>(n));
  }

  // ICU's bytes for one character, or nothing where it has no code of one or two bytes.
  std::optional<std::string> IcuEncode(char16_t c) {
    ucnv_resetFromUnicode(cnv_.get());
    UErrorCode status = U_ZERO_ERROR;
    char out[8];
    const UChar in[1] = {c};
    const int32_t n = ucnv_fromUChars(cnv_.get(), out, 8, in, 1, &status);
    if (U_FAILURE(status) || n < 1 || n > 2) return std::nullopt;
    return std::string(out, static_cast<std::size_t>(n));
  }

  // What the codec must give: ICU's answer, except that every byte below 0x80 is itself (ICU
  // swaps 0x1A, 0x1C and 0x7F) and NUL is no text.
  std::optional<std::u16string> ExpectedDecode(std::string_view bytes) {
    if (bytes.empty()) return u"";
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first < 0x80) {
      std::optional<std::u16string> rest = ExpectedDecode(bytes.substr(1));
      if (first == 0 || !rest) return std::nullopt;
      return char16_t{first} + *rest;
    }
    std::optional<std::u16string> text = IcuDecode(bytes);
    // A single byte and an ASCII byte after it: the ASCII byte is itself.
    if (text && text->size() == 2 && bytes.size() == 2) {
      const auto second = static_cast<unsigned char>(bytes[1]);
      if (second == 0) return std::nullopt;
      if (second < 0x80) (*text)[1] = second;
    }
    return text;
  }

  std::optional<std::string> ExpectedEncode(char16_t c) {
    if (c == 0) return std::nullopt;
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    std::optional<std::string> bytes = IcuEncode(c);
    // Only codes that decode back to the character: ICU writes nothing for some invisible ones.
    if (bytes && ExpectedDecode(*bytes) != std::u16string(1, c)) return std::nullopt;
    return bytes;
  }

  std::unique_ptr<UConverter, ConverterCloser> cnv_;
};

std::optional<std::u16string> Decode(std::string_view bytes) {
  std::u16string out;
  std::size_t bad = 0;
  if (!DecodeCp932(bytes, out, bad)) return std::nullopt;
  return out;
}

TEST_F(Cp932AgainstIcu, TablesHoldIcusAnswers) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::optional<std::u16string> icu = IcuDecode(byte);
    const char16_t expected = icu && icu->size() == 1 ? (*icu)[0] : kNoCharacter;
    EXPECT_EQ(kCp932SingleBytes[b], expected) << std::hex << b;
  }
  for (std::size_t l = 0; l < kCp932LeadBytes.size(); ++l) {
    for (std::size_t t = 0; t < kCp932TrailCount; ++t) {
      const char two[2] = {static_cast<char>(kCp932LeadBytes[l]),
                           static_cast<char>(kCp932FirstTrail + t)};
      const std::optional<std::u16string> icu = IcuDecode(std::string_view(two, 2));
      const char16_t expected = icu && icu->size() == 1 ? (*icu)[0] : kNoCharacter;
      ASSERT_EQ(kCp932DoubleBytes[l * kCp932TrailCount + t], expected)
          << std::hex << int{kCp932LeadBytes[l]} << " " << kCp932FirstTrail + t;
    }
  }
  for (std::size_t i = 0; i < kCp932PreferredCount; ++i) {
    const Cp932Preferred& p = kCp932Preferred[i];
    const std::optional<std::string> icu = IcuEncode(p.character);
    ASSERT_TRUE(icu.has_value()) << std::hex << int{p.character};
    std::uint16_t code = 0;
    for (char b : *icu)
      code = static_cast<std::uint16_t>((code << 8) | static_cast<unsigned char>(b));
    EXPECT_EQ(p.code, code) << std::hex << int{p.character};
  }
}

TEST_F(Cp932AgainstIcu, EveryOneAndTwoByteSequenceDecodesAsIcuDecodesIt) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Decode(byte), ExpectedDecode(byte)) << std::hex << b;
  }
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const char two[2] = {static_cast<char>(first), static_cast<char>(second)};
      const std::string_view bytes(two, 2);
      ASSERT_EQ(Decode(bytes), ExpectedDecode(bytes)) << std::hex << first << " " << second;
    }
  }
}

TEST_F(Cp932AgainstIcu, EveryBmpUnitEncodesAsIcuEncodesIt) {
  // Kana the code page lacks are spelled out instead (tested in cp932_test.cc).
  const std::u16string spelled = u"ゔゕゖヷヸヹヺ";
  for (std::uint32_t u = 0; u < 0x10000; ++u) {
    const auto c = static_cast<char16_t>(u);
    if (spelled.find(c) != std::u16string::npos) continue;
    std::string out;
    std::size_t bad = 0;
    const bool ok = EncodeCp932(std::u16string_view(&c, 1), out, bad);
    const std::optional<std::string> expected = ExpectedEncode(c);
    ASSERT_EQ(ok, expected.has_value()) << std::hex << u;
    if (ok) {
      ASSERT_EQ(out, *expected) << std::hex << u;
    }
  }
}

TEST(CaseFoldAgainstIcu, TableHoldsIcusSimpleFoldOfEveryBmpUnit) {
  std::u16string folded(0x10000, u'\0');
  for (std::uint32_t c = 0; c < 0x10000; ++c) folded[c] = static_cast<char16_t>(c);
  for (std::size_t i = 0; i < kSimpleCaseFoldCount; ++i) {
    folded[kSimpleCaseFolds[i].from] = kSimpleCaseFolds[i].to;
  }
  for (std::uint32_t c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    UChar32 icu = u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT);
    if (icu > 0xFFFF) icu = static_cast<UChar32>(c);  // the fold stays inside the BMP
    ASSERT_EQ(folded[c], icu) << std::hex << c;
  }
}

// Characters the width and kana steps leave alone fold as ICU folds their case.
TEST(CaseFoldAgainstIcu, TheFoldOfLettersIsIcusCaseFold) {
  const char16_t* folds = CharacterFolds();
  for (std::uint32_t c = 0; c < 0x3000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const UChar32 icu = u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT);
    if (icu > 0xFFFF) continue;
    ASSERT_EQ(folds[c], icu) << std::hex << c;
  }
}

std::u16string IcuFromUtf8(std::string_view bytes) {
  std::u16string out(bytes.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                       &length, bytes.data(), static_cast<int32_t>(bytes.size()), 0xFFFD, nullptr,
                       &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::string IcuToUtf8(std::u16string_view text) {
  std::string out(text.size() * 3 + 1, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length,
                     reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                     0xFFFD, nullptr, &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  out.resize(static_cast<std::size_t>(length));
  return out;
}

// Every text of up to three bytes beginning with a non-ASCII byte, and random longer ones:
// ill-formed parts become U+FFFD as they do in ICU.
TEST(UtfAgainstIcu, FromUtf8) {
  for (std::uint32_t a = 0x80; a < 0x100; ++a) {
    for (std::uint32_t b = 0; b < 0x100; ++b) {
      const char two[2] = {static_cast<char>(a), static_cast<char>(b)};
      ASSERT_EQ(FromUtf8(std::string_view(two, 1)), IcuFromUtf8(std::string_view(two, 1)));
      ASSERT_EQ(FromUtf8(std::string_view(two, 2)), IcuFromUtf8(std::string_view(two, 2)))
          << std::hex << a << " " << b;
      if (a < 0xC0) continue;  // a continuation byte first: the rest decodes on its own
      for (std::uint32_t c = 0; c < 0x100; ++c) {
        const char three[3] = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
        ASSERT_EQ(FromUtf8(std::string_view(three, 3)), IcuFromUtf8(std::string_view(three, 3)))
            << std::hex << a << " " << b << " " << c;
      }
    }
  }
  std::mt19937 rng(11);
  const unsigned char bytes[] = {0x41, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2,
                                 0xDF, 0xE0, 0xE3, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  for (int round = 0; round < 100000; ++round) {
    std::string text;
    for (int k = static_cast<int>(rng() % 8); k > 0; --k) {
      text.push_back(static_cast<char>(bytes[rng() % std::size(bytes)]));
    }
    ASSERT_EQ(FromUtf8(text), IcuFromUtf8(text)) << round;
  }
}

TEST(UtfAgainstIcu, ToUtf8) {
  for (std::uint32_t a = 0; a < 0x10000; ++a) {
    const auto c = static_cast<char16_t>(a);
    ASSERT_EQ(ToUtf8(std::u16string_view(&c, 1)), IcuToUtf8(std::u16string_view(&c, 1))) << a;
  }
  const std::u16string pairs[] = {u"\xD83D\xDE00", u"\xD800\xDC00", u"\xDBFF\xDFFF",
                                  u"\xDC00\xD800", u"a\xD800",      u"\xD800\xD800\xDC00"};
  for (const std::u16string& text : pairs) EXPECT_EQ(ToUtf8(text), IcuToUtf8(text));
}

}  // namespace
}  // namespace sorubex
