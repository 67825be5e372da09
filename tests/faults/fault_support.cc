/*
 * Decodes CP932 text to UTF-16 code units first, then writes those out as UTF-8 or as UTF-16
 * bytes.
 */
#include "fault_support.h"

#include "text/cp932.h"
#include "text/utf.h"

namespace sorubex::testing {
namespace {

std::u16string Decode(const std::string& cp932) {
  std::u16string text;
  std::size_t bad = 0;
  DecodeCp932(cp932, text, bad);
  return text;
}

}  // namespace

std::string Utf16(const std::string& cp932, bool little_endian, bool bom) {
  std::u16string text = Decode(cp932);
  // The mark goes in as a code unit, so the loop gives it the text's byte order: FF FE or FE FF.
  if (bom) text.insert(text.begin(), u'\uFEFF');
  std::string bytes;
  for (char16_t c : text) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    bytes += little_endian ? low : high;
    bytes += little_endian ? high : low;
  }
  return bytes;
}

std::string Utf8(const std::string& cp932, bool bom) {
  return (bom ? "\xEF\xBB\xBF" : "") + ToUtf8(Decode(cp932));
}

}  // namespace sorubex::testing
