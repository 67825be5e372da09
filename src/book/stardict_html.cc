/*
 * Makes the two texts of a StarDict article from a dictionary entry. SplitMarkup cuts a headword
 * or definition block into pieces; PutHeadwordWord joins their text into the plain word, and
 * AppendParagraph writes them as HTML, escaping the text on the way. The free functions and
 * ArticleTexts share these helpers and differ in whose buffers they fill.
 */
#include "book/stardict_html.h"

#include "text/utf.h"

namespace sorubex {

namespace {

// The text in UTF-8 with '<', '>' and '&' as entities, written in place (at most five bytes a
// unit) and cut to size after: a DI dictionary's articles run to a hundred megabytes. A lone
// surrogate is U+FFFD, as ToUtf8 writes it.
void AppendEscaped(std::u16string_view text, std::string& html) {
  const std::size_t start = html.size();
  // The longest output for a unit is &amp; with five bytes; other single units take at most four
  // as an entity or three as UTF-8, and a surrogate pair four for its two units. The writes below
  // are unchecked and rely on this room.
  html.resize(start + text.size() * 5);
  char* at = html.data() + start;
  auto put = [&at](std::string_view bytes) {
    for (char b : bytes) *at++ = b;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c < 0x80) {
      if (c == u'<') {
        put("&lt;");
      } else if (c == u'>') {
        put("&gt;");
      } else if (c == u'&') {
        put("&amp;");
      } else {
        *at++ = static_cast<char>(c);
      }
      continue;
    }
    char32_t code = c;
    if (c >= 0xD800 && c <= 0xDFFF) {
      const bool pair =
          c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
      // The second half is consumed here, by the ++i, only when the pair is whole: D83D DE00 gives
      // 0x10000 + 0xF400 + 0x200 = U+1F600.
      code = pair ? 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00) : 0xFFFD;
    }
    // Each branch writes all bytes but the last, which the line after them adds for every length:
    // あ, U+3042, is E3 81 and then 82.
    if (code < 0x800) {
      *at++ = static_cast<char>(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
      *at++ = static_cast<char>(0xE0 | (code >> 12));
      *at++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    } else {
      *at++ = static_cast<char>(0xF0 | (code >> 18));
      *at++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      *at++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    *at++ = static_cast<char>(0x80 | (code & 0x3F));
  }
  html.resize(static_cast<std::size_t>(at - html.data()));
}

// `pieces` is scratch.
void AppendParagraph(std::u16string_view text, std::vector<MarkupPiece>& pieces,
                     std::string& html) {
  html += "<p>";
  // Tracks whether a <b> is open, so a repeated tag changes nothing: bold on, a, bold on, b, bold
  // off gives <b>ab</b>.
  bool bold = false;
  pieces.clear();
  SplitMarkup(text, pieces);
  for (const MarkupPiece& piece : pieces) {
    switch (piece.kind) {
      case MarkupPiece::Kind::kText:
        AppendEscaped(piece.text, html);
        break;
      case MarkupPiece::Kind::kBoldOn:
        if (!bold) html += "<b>";
        bold = true;
        break;
      case MarkupPiece::Kind::kBoldOff:
        if (bold) html += "</b>";
        bold = false;
        break;
      case MarkupPiece::Kind::kNewLine:
        html += "<br>";
        break;
    }
  }
  if (bold) html += "</b>";
  html += "</p>";
}

void PutHeadwordWord(std::u16string_view headword, std::vector<MarkupPiece>& pieces,
                     std::u16string& word) {
  // The word is replaced, not appended to, so a reused buffer carries nothing over from the last
  // entry.
  word.clear();
  pieces.clear();
  SplitMarkup(headword, pieces);
  for (const MarkupPiece& piece : pieces) {
    if (piece.kind == MarkupPiece::Kind::kText) word += piece.text;
    if (piece.kind == MarkupPiece::Kind::kNewLine) word += u' ';
  }
}

void PutDefinitionHtml(const DictionaryEntry& entry, std::vector<MarkupPiece>& pieces,
                       std::string& html) {
  html.clear();
  // The headword goes in with its markup, so its bold and line breaks show here though
  // HeadwordWord drops them.
  if (entry.definitions.empty()) AppendParagraph(entry.headword, pieces, html);
  for (const std::u16string& block : entry.definitions) AppendParagraph(block, pieces, html);
}

}  // namespace

std::u16string HeadwordWord(std::u16string_view headword) {
  std::vector<MarkupPiece> pieces;
  std::u16string word;
  PutHeadwordWord(headword, pieces, word);
  return word;
}

std::string DefinitionHtml(const DictionaryEntry& entry) {
  std::vector<MarkupPiece> pieces;
  std::string html;
  PutDefinitionHtml(entry, pieces, html);
  return html;
}

// Both calls use pieces_ in turn, each clearing it first. The references from headword() and
// html() show the new entry after this, so a caller that needs the old texts copies them before.
void ArticleTexts::Make(const DictionaryEntry& entry) {
  PutHeadwordWord(entry.headword, pieces_, headword_);
  PutDefinitionHtml(entry, pieces_, html_);
}

}  // namespace sorubex
