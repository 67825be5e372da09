// The price dictionary YAKKAs.htm: one entry of thirteen lines per price row, the drug name as
// a plain headword.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorubex {

inline constexpr std::u16string_view kPriceDictionaryTitle = u"YAKKA_DIC";
inline constexpr std::size_t kPriceEntryLines = 13;

// Sets `lines` to the entry of one price row: the row's double quotes removed, its eleven
// fields written unchanged (no escaping) under their headings. `lines` is reused from row to row.
void PriceEntryLines(std::u16string_view row, std::vector<std::u16string>& lines);

}  // namespace sorubex
