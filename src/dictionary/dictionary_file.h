// The HTML dictionary file: its frame and the one-line forms of its entry elements.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "text/line_writer.h"

namespace sorubex {

// The tags of the file, as the writer writes them and the reader (dictionary_reader.h) finds them.
inline constexpr std::u16string_view kTitleStart = u"<TITLE>";
inline constexpr std::u16string_view kTitleEnd = u"</TITLE>";
inline constexpr std::u16string_view kListStart = u"<dl>";
inline constexpr std::u16string_view kListEnd = u"</dl>";
inline constexpr std::u16string_view kHeadwordStart = u"<dt>";
inline constexpr std::u16string_view kHeadwordEnd = u"</dt>";
inline constexpr std::u16string_view kKeyEnd = u"</key>";
inline constexpr std::u16string_view kDefinitionStart = u"<dd>";
inline constexpr std::u16string_view kDefinitionEnd = u"</dd>";

// Lines 1 to 6: <HTML>, <HEAD>, the indented title, </HEAD>, <BODY>, <dl>.
void WriteDictionaryHeader(LineWriter& file, std::u16string_view title);
// </dl>, </BODY>, </HTML>.
void WriteDictionaryFooter(LineWriter& file);

// Writers of the element lines, for conversions that write them straight out.
void WritePlainHeadwordLine(LineWriter& file, std::u16string_view headword);
void WriteBoldHeadwordLine(LineWriter& file, std::u16string_view headword);  // <dt><B>…</B></dt>
void WriteKeyLine(LineWriter& file, std::u16string_view key);  // <key type="かな">…</key>

// The same lines for a field already in CP932 (EncodeCp932's bytes), for writers that encode a
// field once and use it in several lines.
void WritePlainHeadwordLine(LineWriter& file, std::string_view encoded_headword);
void WriteKeyLine(LineWriter& file, std::string_view encoded_key);

// `text` in CP932, for fixed texts encoded once; throws std::invalid_argument when it holds a
// character CP932 cannot.
std::string EncodedFixedText(std::u16string_view text);

// Each of `fields` in CP932, one after another in `bytes` (a buffer reused from entry to entry),
// `encoded[k]` viewing field k's. False when one holds a character CP932 cannot: the caller then
// writes the entry as text, and the writer names the line and the character.
bool EncodeFields(std::span<const std::u16string_view> fields, std::string& bytes,
                  std::span<std::string_view> encoded);

}  // namespace sorubex
