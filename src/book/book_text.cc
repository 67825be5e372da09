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
    // Kept from call to call: a dictionary's texts are split by the hundred thousand.
    thread_local std::vector<MarkupPiece> pieces;
    pieces.clear();
    SplitMarkup(text, pieces);
    for (const MarkupPiece& piece : pieces) {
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
    if (characters_.empty()) return;
    at_line_start_ = false;
    printed_ = true;
    // At most a narrow mark and a character for each, written in place and cut to size after:
    // the text of a DI dictionary runs to hundreds of megabytes.
    const std::size_t start = out_.size();
    out_.resize(start + characters_.size() * 4);
    char* at = out_.data() + start;
    auto put = [&at](std::uint16_t code) {
      at[0] = static_cast<char>(code >> 8);
      at[1] = static_cast<char>(code & 0xff);
      at += 2;
    };
    auto narrow = [&](bool on) {
      if (on == narrow_) return;
      narrow_ = on;
      put(on ? kBeginNarrow : kEndNarrow);
    };
    for (const BookCharacter& c : characters_) {
      switch (c.kind) {
        case BookCharacter::Kind::kWide:
          narrow(false);
          put(c.jis);
          break;
        case BookCharacter::Kind::kNarrow:
          narrow(true);
          put(c.jis);
          break;
        case BookCharacter::Kind::kGaiji: {
          narrow(false);
          put(gaiji_.Use(c.character).code);
          break;
        }
      }
    }
    out_.resize(static_cast<std::size_t>(at - out_.data()));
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
  thread_local std::vector<MarkupPiece> pieces;
  pieces.clear();
  SplitMarkup(headword, pieces);
  std::u16string plain;
  for (const MarkupPiece& piece : pieces) {
    if (piece.kind == MarkupPiece::Kind::kText) plain += piece.text;
    if (piece.kind == MarkupPiece::Kind::kNewLine) plain += u' ';
  }
  return plain;
}

}  // namespace sorubex
