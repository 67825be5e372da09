// The price dictionary YAKKAs.htm: one entry of thirteen lines per price row, the drug name as
// a plain headword.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/line_writer.h"

namespace sorubex {

inline constexpr std::u16string_view kPriceDictionaryTitle = u"YAKKA_DIC";

// Buffers reused from row to row.
struct PriceEntryScratch {
  std::u16string unquoted;
  std::vector<std::u16string_view> fields;
};

// Writes the entry of one price row: the row's double quotes removed, its eleven fields written
// unchanged (no escaping) under their headings.
void WritePriceEntry(LineWriter& file, std::u16string_view row, PriceEntryScratch& scratch);

}  // namespace sorubex
