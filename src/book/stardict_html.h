// An entry of the HTML dictionary as a StarDict article: the word it is listed under and its
// definition in HTML.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_reader.h"

namespace sorubex {

// The headword's characters without its markup (a line break in it as a blank).
std::u16string HeadwordWord(std::u16string_view headword);

// The definition: each <dd> block a paragraph, <B>..</B> as <b>..</b> (closed at the end of its
// paragraph, a stray tag left out), <BR> as <br>, every other '<', '>' and '&' as an entity, so
// the text shows as written. An entry without <dd> shows its headword. In UTF-8.
std::string DefinitionHtml(const DictionaryEntry& entry);

// Both of an entry, made in buffers kept from entry to entry: a dictionary has tens of thousands.
class ArticleTexts {
 public:
  // The entry's HeadwordWord and DefinitionHtml, in place of the previous entry's.
  void Make(const DictionaryEntry& entry);
  const std::u16string& headword() const { return headword_; }
  const std::string& html() const { return html_; }

 private:
  std::vector<MarkupPiece> pieces_;
  std::u16string headword_;
  std::string html_;
};

}  // namespace sorubex
