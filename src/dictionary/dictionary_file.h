// The HTML dictionary file: its frame and the one-line forms of its entry elements.
#pragma once

#include <string>
#include <string_view>

#include "text/line_writer.h"

namespace sorubex {

inline constexpr std::u16string_view kDefinitionStart = u"<dd>";
inline constexpr std::u16string_view kDefinitionEnd = u"</dd>";

// Lines 1 to 6: <HTML>, <HEAD>, the indented title, </HEAD>, <BODY>, <dl>.
void WriteDictionaryHeader(LineWriter& file, std::u16string_view title);
// </dl>, </BODY>, </HTML>.
void WriteDictionaryFooter(LineWriter& file);

// Writers of the element lines, for conversions that write them straight out.
void WritePlainHeadwordLine(LineWriter& file, std::u16string_view headword);
void WriteBoldHeadwordLine(LineWriter& file, std::u16string_view headword);
void WriteKeyLine(LineWriter& file, std::u16string_view key);

std::u16string PlainHeadwordLine(std::u16string_view headword);  // <dt>…</dt>
std::u16string BoldHeadwordLine(std::u16string_view headword);   // <dt><B>…</B></dt>
std::u16string KeyLine(std::u16string_view key);                 // <key type="かな">…</key>

}  // namespace sorubex
