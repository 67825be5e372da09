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
    ForEachMarkupPiece(text, [this, headword](const MarkupPiece& piece) {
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
    });
  }

  void Narrow(bool on) {
    if (on == narrow_) return;
    narrow_ = on;
    Code(on ? kBeginNarrow : kEndNarrow);
  }

 private:
  void Characters(std::u16string_view text) {
    // Codes gather in a buffer of their own and go to the text a buffer at a time: the text of
    // a DI dictionary runs to hundreds of megabytes.
    char buffer[1024];
    std::size_t used = 0;
    auto put = [&](std::uint16_t code) {
      if (used + 2 > sizeof buffer) {
        out_.append(buffer, used);
        used = 0;
      }
      buffer[used] = static_cast<char>(code >> 8);
      buffer[used + 1] = static_cast<char>(code & 0xff);
      used += 2;
    };
    auto narrow = [&](bool on) {
      if (on == narrow_) return;
      narrow_ = on;
      put(on ? kBeginNarrow : kEndNarrow);
    };
    bool any = false;
    ForEachBookCharacter(text, [&](const BookCharacter& c) {
      any = true;
      switch (c.kind) {
        case BookCharacter::Kind::kWide:
          narrow(false);
          put(c.jis);
          break;
        case BookCharacter::Kind::kNarrow:
          narrow(true);
          put(c.jis);
          break;
        case BookCharacter::Kind::kGaiji:
          narrow(false);
          put(gaiji_.Use(c.character).code);
          break;
      }
    });
    out_.append(buffer, used);
    if (!any) return;
    at_line_start_ = false;
    printed_ = true;
  }

  GaijiTable& gaiji_;
  std::string& out_;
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
  if (FindMarkStart(headword, 0) == std::u16string_view::npos) return std::u16string(headword);
  std::u16string plain;
  ForEachMarkupPiece(headword, [&plain](const MarkupPiece& piece) {
    if (piece.kind == MarkupPiece::Kind::kText) plain += piece.text;
    if (piece.kind == MarkupPiece::Kind::kNewLine) plain += u' ';
  });
  return plain;
}

}  // namespace sorubex
