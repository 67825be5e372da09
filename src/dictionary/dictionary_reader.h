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

// The text cut at <B>, </B> and <BR>; nothing else is markup.
std::vector<MarkupPiece> SplitMarkup(std::u16string_view text);
// The same pieces appended to `pieces`, for a caller that keeps one vector for many texts.
void SplitMarkup(std::u16string_view text, std::vector<MarkupPiece>& pieces);

// Called for each entry in file order; false stops the reading (a cancel), and ReadDictionary
// then returns false with `error` untouched.
using EntrySink = std::function<bool(DictionaryEntry&& entry)>;

// Reads the whole file: `title` gets the <TITLE> text and `sink` every entry. False when the file
// cannot be read or is not an HTML dictionary; `error` then names the file, the line and what is
// wrong there.
bool ReadDictionary(LineReader& file, std::u16string& title, const EntrySink& sink, IoError& error);

}  // namespace sorubex
