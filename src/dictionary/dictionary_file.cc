#include "dictionary/dictionary_file.h"

namespace sorubex {

void WriteDictionaryHeader(LineWriter& file, std::u16string_view title) {
  file.WriteLine(u"<HTML>");
  file.WriteLine(u"<HEAD>");
  file.WriteLine(u"  <TITLE>" + std::u16string(title) + u"</TITLE>");
  file.WriteLine(u"</HEAD>");
  file.WriteLine(u"<BODY>");
  file.WriteLine(u"<dl>");
}

void WriteDictionaryFooter(LineWriter& file) {
  file.WriteLine(u"</dl>");
  file.WriteLine(u"</BODY>");
  file.WriteLine(u"</HTML>");
}

std::u16string PlainHeadwordLine(std::u16string_view headword) {
  return u"<dt>" + std::u16string(headword) + u"</dt>";
}

std::u16string BoldHeadwordLine(std::u16string_view headword) {
  return u"<dt><B>" + std::u16string(headword) + u"</B></dt>";
}

std::u16string KeyLine(std::u16string_view key) {
  return u"<key type=\"かな\">" + std::u16string(key) + u"</key>";
}

}  // namespace sorubex
