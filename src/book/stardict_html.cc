#include "book/stardict_html.h"

#include "text/utf.h"

namespace sorubex {

namespace {

void AppendEscaped(std::u16string_view text, std::u16string& html) {
  for (char16_t c : text) {
    switch (c) {
      case u'<':
        html += u"&lt;";
        break;
      case u'>':
        html += u"&gt;";
        break;
      case u'&':
        html += u"&amp;";
        break;
      default:
        html.push_back(c);
    }
  }
}

void AppendParagraph(std::u16string_view text, std::u16string& html) {
  html += u"<p>";
  bool bold = false;
  for (const MarkupPiece& piece : SplitMarkup(text)) {
    switch (piece.kind) {
      case MarkupPiece::Kind::kText:
        AppendEscaped(piece.text, html);
        break;
      case MarkupPiece::Kind::kBoldOn:
        if (!bold) html += u"<b>";
        bold = true;
        break;
      case MarkupPiece::Kind::kBoldOff:
        if (bold) html += u"</b>";
        bold = false;
        break;
      case MarkupPiece::Kind::kNewLine:
        html += u"<br>";
        break;
    }
  }
  if (bold) html += u"</b>";
  html += u"</p>";
}

}  // namespace

std::u16string HeadwordWord(std::u16string_view headword) {
  std::u16string word;
  for (const MarkupPiece& piece : SplitMarkup(headword)) {
    if (piece.kind == MarkupPiece::Kind::kText) word += piece.text;
    if (piece.kind == MarkupPiece::Kind::kNewLine) word += u' ';
  }
  return word;
}

std::string DefinitionHtml(const DictionaryEntry& entry) {
  std::u16string html;
  if (entry.definitions.empty()) AppendParagraph(entry.headword, html);
  for (const std::u16string& block : entry.definitions) AppendParagraph(block, html);
  return ToUtf8(html);
}

}  // namespace sorubex
