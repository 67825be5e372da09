// The text of an entry as the book's text section holds it: the headword between keyword marks
// (which viewers take as the entry's start), then each definition block after the last, <BR> as
// a new line and <B>…</B> as bold, in JIS X 0208 with narrow runs and gaiji.
#pragma once

#include <string>

#include "book/gaiji.h"
#include "dictionary/dictionary_reader.h"

namespace sorubex {

// The book's escape sequences (two bytes, some with a two-byte argument).
inline constexpr std::uint16_t kBeginText = 0x1f02;
inline constexpr std::uint16_t kEndText = 0x1f03;
inline constexpr std::uint16_t kBeginNarrow = 0x1f04;
inline constexpr std::uint16_t kEndNarrow = 0x1f05;
inline constexpr std::uint16_t kNewLine = 0x1f0a;
inline constexpr std::uint16_t kBeginKeyword = 0x1f41;  // argument kKeywordArgument
inline constexpr std::uint16_t kEndKeyword = 0x1f61;
inline constexpr std::uint16_t kBeginDecoration = 0x1fe0;  // argument kBold
inline constexpr std::uint16_t kEndDecoration = 0x1fe1;
inline constexpr std::uint16_t kKeywordArgument = 0x0100;
inline constexpr std::uint16_t kBold = 0x0003;

// Appends the entry's text to `text`; its gaiji are taken into `gaiji`.
void AppendEntryText(const DictionaryEntry& entry, GaijiTable& gaiji, std::string& text);

// The headword without its markup (a <BR> as a space), as it is searched.
std::u16string PlainHeadword(std::u16string_view headword);

}  // namespace sorubex
