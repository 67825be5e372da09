#include "book/book_text.h"

#include <vector>

#include "book/jis_text.h"

namespace sorubex {
namespace {

class TextWriter {
 public:
  TextWriter(GaijiTable& gaiji, std::string& out) : gaiji_(gaiji), out_(out) {}

  void Code(std::uint16_t code) {
    out_ += static_cast<char>(code >> 8);
    out_ += static_cast<char>(code & 0xff);
  }
  void Escape(std::uint16_t code) {
    Narrow(false);
    Code(code);
  }
  void Bold(bool on) {
    if (on == bold_) return;
    Escape(on ? kBeginDecoration : kEndDecoration);
    if (on) Code(kBold);
    bold_ = on;
  }
  void NewLine() {
    Escape(kNewLine);
    at_line_start_ = true;
  }
  bool at_line_start() const { return at_line_start_; }
  bool printed() const { return printed_; }

  // Text; a <BR> in a headword is a space, since a new line would end the heading there.
  void Pieces(std::u16string_view text, bool headword) {
    for (const MarkupPiece& piece : SplitMarkup(text)) {
      switch (piece.kind) {
        case MarkupPiece::Kind::kText:
          Characters(piece.text);
          break;
        case MarkupPiece::Kind::kBoldOn:
          Bold(true);
          break;
        case MarkupPiece::Kind::kBoldOff:
          Bold(false);
          break;
        case MarkupPiece::Kind::kNewLine:
          if (headword) {
            Characters(u" ");
          } else {
            NewLine();
          }
          break;
      }
    }
  }

  void Narrow(bool on) {
    if (on == narrow_) return;
    narrow_ = on;
    Code(on ? kBeginNarrow : kEndNarrow);
  }

 private:
  void Characters(std::u16string_view text) {
    characters_.clear();
    ToBookCharacters(text, characters_);
    for (const BookCharacter& c : characters_) {
      at_line_start_ = false;
      printed_ = true;
      switch (c.kind) {
        case BookCharacter::Kind::kWide:
          Narrow(false);
          Code(c.jis);
          break;
        case BookCharacter::Kind::kNarrow:
          Narrow(true);
          Code(c.jis);
          break;
        case BookCharacter::Kind::kGaiji: {
          const Gaiji& g = gaiji_.Use(c.character);
          Narrow(!g.wide);
          Code(g.code);
          break;
        }
      }
    }
  }

  GaijiTable& gaiji_;
  std::string& out_;
  std::vector<BookCharacter> characters_;
  bool narrow_ = false;
  bool bold_ = false;
  bool at_line_start_ = true;
  bool printed_ = false;
};

}  // namespace

void AppendEntryText(const DictionaryEntry& entry, GaijiTable& gaiji, std::string& text) {
  TextWriter out(gaiji, text);
  out.Escape(kBeginKeyword);
  out.Code(kKeywordArgument);
  out.Pieces(entry.headword, true);
  out.Bold(false);
  out.Escape(kEndKeyword);
  out.NewLine();
  for (const std::u16string& block : entry.definitions) {
    out.Pieces(block, false);
    out.Bold(false);
    if (!out.at_line_start()) out.NewLine();
  }
  // The library ends an entry's text at the next keyword mark only after a character: an entry
  // with none gets a space, so that it does not run into the next.
  if (!out.printed()) out.Pieces(u" ", false);
  out.Narrow(false);
}

std::u16string PlainHeadword(std::u16string_view headword) {
  std::u16string plain;
  for (const MarkupPiece& piece : SplitMarkup(headword)) {
    if (piece.kind == MarkupPiece::Kind::kText) plain += piece.text;
    if (piece.kind == MarkupPiece::Kind::kNewLine) plain += u' ';
  }
  return plain;
}

}  // namespace sorubex
