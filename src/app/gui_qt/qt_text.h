// The conversions speak UTF-16 strings, Qt speaks QString: both are UTF-16, so the crossing is a
// copy.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace sorubex {

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string FromQString(const QString& text) { return text.toStdU16String(); }

}  // namespace sorubex
