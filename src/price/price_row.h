// One line of the drug price master (y.csv) as a price row, the line layout of YAKKA.csv and
// YAKKAs.csv: eleven fields joined by commas, the reading key first, then columns copied with
// their double quotes and the words that the class code and the generic flag select.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sorubex {

// Columns of the price master that a row is made of, counted from 0. Later columns (the master
// has grown to 35, 40 and 42 of them) are ignored.
namespace price_column {
inline constexpr std::size_t kDrugCode = 2;
inline constexpr std::size_t kDrugName = 4;
inline constexpr std::size_t kKanaName = 6;
inline constexpr std::size_t kUnit = 9;
inline constexpr std::size_t kPrice = 11;
inline constexpr std::size_t kClassCode = 13;
inline constexpr std::size_t kGenericFlag = 16;
inline constexpr std::size_t kChangeDate = 29;
inline constexpr std::size_t kStandardCode = 31;
inline constexpr std::size_t kTransitionalDate = 33;
}  // namespace price_column

// A line needs columns 0 to 33.
inline constexpr std::size_t kPriceColumnsNeeded = price_column::kTransitionalDate + 1;

// Cleans the line into `cleaned` and splits that at its commas into `columns`, views into
// `cleaned`; both buffers are reused from line to line. The clean-up removes every comma except
// those standing between a closing and an opening double quote, the separators of quoted fields:
// commas of both widths inside a field go, and so do the separators next to a field without
// double quotes, which merges it with its neighbours.
void CleanAndSplitPriceLine(std::u16string_view line, std::u16string& cleaned,
                            std::vector<std::u16string_view>& columns);

// The text without its double quotes (either width), split at every comma (either width): the
// parts are views into `unquoted`. Both buffers are reused from call to call.
void SplitAtCommasWithoutQuotes(std::u16string_view text, std::u16string& unquoted,
                                std::vector<std::u16string_view>& parts);

// The row of a cleaned line's columns (at least kPriceColumnsNeeded) and its reading key.
std::u16string BuildPriceRow(std::u16string_view key,
                             const std::vector<std::u16string_view>& columns);

}  // namespace sorubex
