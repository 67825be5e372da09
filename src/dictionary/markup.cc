/*
 * Cuts a text into pieces at the three tags in one left-to-right search from '<' to '<', gathering
 * them in a new vector. Text pieces are views into the caller's characters, which must outlive the
 * result.
 */
#include <array>

#include "dictionary/dictionary_reader.h"

namespace sorubex {

namespace {

struct MarkupTag {
  std::u16string_view tag;
  MarkupPiece::Kind kind;
};

// Exactly the tags the program writes; "<b>" or "<BR/>" are text.
constexpr std::array<MarkupTag, 3> kMarkupTags = {{
    {u"<B>", MarkupPiece::Kind::kBoldOn},
    {u"</B>", MarkupPiece::Kind::kBoldOff},
    {u"<BR>", MarkupPiece::Kind::kNewLine},
}};

}  // namespace

std::vector<MarkupPiece> SplitMarkup(std::u16string_view text) {
  std::vector<MarkupPiece> pieces;
  std::size_t text_start = 0;
  std::size_t at = text.find(u'<');
  while (at != std::u16string_view::npos) {
    const MarkupTag* found = nullptr;
    for (const MarkupTag& tag : kMarkupTags) {
      if (text.substr(at).starts_with(tag.tag)) found = &tag;
    }
    // text_start stays where it was, so an unmatched '<' joins the text around it: "a<b" comes out
    // as one piece of three characters.
    if (found == nullptr) {
      at = text.find(u'<', at + 1);
      continue;
    }
    if (at > text_start) {
      pieces.push_back({MarkupPiece::Kind::kText, text.substr(text_start, at - text_start)});
    }
    pieces.push_back({found->kind, {}});
    text_start = at + found->tag.size();
    at = text.find(u'<', text_start);
  }
  if (text_start < text.size()) {
    pieces.push_back({MarkupPiece::Kind::kText, text.substr(text_start)});
  }
  return pieces;
}

}  // namespace sorubex
