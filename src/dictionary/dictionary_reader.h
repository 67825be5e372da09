// Reads an HTML dictionary file (the form every mode writes, or the same form written by hand)
// entry by entry, for the writers of the viewers' books.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text/io_error.h"
#include "text/line_reader.h"

namespace sorubex {

// One <dt> with its keys and definition blocks. Texts are as written in the file, markup
// included: only <B>, </B> and <BR> are markup (SplitMarkup), any other '<' is text.
struct DictionaryEntry {
  std::u16string headword;                  // the <dt> text without <dt>, </dt>
  std::vector<std::u16string> keys;         // each <key type="かな"> text, in file order
  std::vector<std::u16string> definitions;  // each <dd> block's lines, joined by nothing
  std::int64_t line_number = 0;             // the <dt> line, for messages
};

// A piece of a headword or definition text.
struct MarkupPiece {
  enum class Kind { kText, kBoldOn, kBoldOff, kNewLine };
  Kind kind;
  std::u16string_view text;  // the characters of a kText piece
};

// The text cut at <B>, </B> and <BR>, exactly the tags the program writes: nothing else is
// markup ("<b>" or "<BR/>" in a hand-written file are text).
std::vector<MarkupPiece> SplitMarkup(std::u16string_view text);
// The same pieces appended to `pieces`, for a caller that keeps one vector for many texts.
void SplitMarkup(std::u16string_view text, std::vector<MarkupPiece>& pieces);
// The same pieces handed to `take` one by one: the books' writers cut texts by the hundred
// thousand.
template <typename Take>
void ForEachMarkupPiece(std::u16string_view text, Take&& take);

// Where the first '<' at or after `from` is, or npos.
std::size_t FindMarkStart(std::u16string_view text, std::size_t from);

template <typename Take>
void ForEachMarkupPiece(std::u16string_view text, Take&& take) {
  struct Mark {
    std::u16string_view tag;
    MarkupPiece::Kind kind;
  };
  static constexpr Mark kMarks[] = {{u"<B>", MarkupPiece::Kind::kBoldOn},
                                    {u"</B>", MarkupPiece::Kind::kBoldOff},
                                    {u"<BR>", MarkupPiece::Kind::kNewLine}};
  std::size_t text_start = 0;
  auto flush = [&](std::size_t end) {
    if (end > text_start) {
      take(MarkupPiece{MarkupPiece::Kind::kText, text.substr(text_start, end - text_start)});
    }
  };
  // Only a '<' can begin a mark: the text between is skipped by a search, not a walk.
  for (std::size_t i = FindMarkStart(text, 0); i != std::u16string_view::npos;
       i = FindMarkStart(text, i)) {
    const Mark* found = nullptr;
    for (const Mark& mark : kMarks) {
      if (text.substr(i).starts_with(mark.tag)) found = &mark;
    }
    if (found == nullptr) {
      ++i;
      continue;
    }
    flush(i);
    take(MarkupPiece{found->kind, {}});
    i += found->tag.size();
    text_start = i;
  }
  flush(text.size());
}

// Called for each entry in file order; false stops the reading (a cancel), and ReadDictionary
// then returns false with `error` untouched.
using EntrySink = std::function<bool(DictionaryEntry&& entry)>;

// Reads the whole file: `title` gets the <TITLE> text and `sink` every entry. False when the file
// cannot be read or is not an HTML dictionary; `error` then names the file, the line and what is
// wrong there.
bool ReadDictionary(LineReader& file, std::u16string& title, const EntrySink& sink, IoError& error);

}  // namespace sorubex
