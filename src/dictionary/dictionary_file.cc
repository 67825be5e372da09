/*
 * Writes the fixed lines of the HTML dictionary around the caller's titles, headwords and keys. A
 * caller writes the header, then its entries, then the footer, which closes what the header
 * opened. Headword and key lines also come in a form for bytes already in CP932, which
 * EncodeFields prepares for a whole entry at once.
 */
#include "dictionary/dictionary_file.h"

#include <stdexcept>

#include "text/cp932.h"

namespace sorubex {
namespace {

constexpr std::u16string_view kBoldStart = u"<dt><B>";
constexpr std::u16string_view kBoldEnd = u"</B></dt>";
constexpr std::u16string_view kKeyStart = u"<key type=\"かな\">";

}  // namespace

void WriteDictionaryHeader(LineWriter& file, std::u16string_view title) {
  file.WriteLine(u"<HTML>");
  file.WriteLine(u"<HEAD>");
  file.WriteLine({u"  ", kTitleStart, title, kTitleEnd});
  file.WriteLine(u"</HEAD>");
  file.WriteLine(u"<BODY>");
  file.WriteLine(kListStart);
}

void WriteDictionaryFooter(LineWriter& file) {
  file.WriteLine(kListEnd);
  file.WriteLine(u"</BODY>");
  file.WriteLine(u"</HTML>");
}

void WritePlainHeadwordLine(LineWriter& file, std::u16string_view headword) {
  file.WriteLine({kHeadwordStart, headword, kHeadwordEnd});
}

void WriteBoldHeadwordLine(LineWriter& file, std::u16string_view headword) {
  file.WriteLine({kBoldStart, headword, kBoldEnd});
}

void WriteKeyLine(LineWriter& file, std::u16string_view key) {
  file.WriteLine({kKeyStart, key, kKeyEnd});
}

std::string EncodedFixedText(std::u16string_view text) {
  std::string bytes;
  std::size_t bad = 0;
  // When this throws while one of the static tags below is being set up, that tag stays unset and
  // the next call tries again.
  if (!EncodeCp932(text, bytes, bad)) throw std::invalid_argument("not CP932");
  return bytes;
}

bool EncodeFields(std::span<const std::u16string_view> fields, std::string& bytes,
                  std::span<std::string_view> encoded) {
  // Room for the worst case is made once, before any view is taken: growing `bytes` later could
  // move it and leave the earlier views dangling. `bytes` keeps this full size, so only the views
  // tell where the encoded text ends.
  std::size_t room = 0;
  for (std::u16string_view field : fields) room += field.size() * kCp932MaxBytesPerCharacter;
  bytes.resize(room);
  char* const first = bytes.data();
  char* out = first;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    char* const begin = out;
    std::size_t bad = 0;
    // On failure the views from field k on are not set, so the caller must use none of them.
    if (!EncodeCp932(fields[k], out, bad)) return false;
    // `encoded` needs at least as many elements as `fields`. The views hold until `bytes` is next
    // changed, so the entry has to be written before the buffer is reused.
    encoded[k] = std::string_view(begin, static_cast<std::size_t>(out - begin));
  }
  return true;
}

void WritePlainHeadwordLine(LineWriter& file, std::string_view encoded_headword) {
  static const std::string start = EncodedFixedText(kHeadwordStart);
  static const std::string end = EncodedFixedText(kHeadwordEnd);
  file.WriteEncodedLine({start, encoded_headword, end});
}

void WriteKeyLine(LineWriter& file, std::string_view encoded_key) {
  static const std::string start = EncodedFixedText(kKeyStart);
  static const std::string end = EncodedFixedText(kKeyEnd);
  file.WriteEncodedLine({start, encoded_key, end});
}

}  // namespace sorubex
