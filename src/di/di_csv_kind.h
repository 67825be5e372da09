// Whether the input of mode 2 is a DI dictionary CSV: a DI text or a price master given in its
// place is refused before any output is made.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "run/file_system.h"

namespace sorubex {

// Whether the line begins as a row of a DI dictionary CSV: fields in double quotes, either a DI
// line first or the two keys and then a DI line, a DI line being a field that reads as a line
// field and begins with a record code and a tag number.
bool FitsDiCsvRow(std::u16string_view line);

// The failure to report when the first line that is not empty does not fit, or when the input
// cannot be read; nothing otherwise.
std::optional<std::u16string> DiCsvKindFailure(FileSystem& files,
                                               const std::filesystem::path& input,
                                               std::u16string_view member_extension);

}  // namespace sorubex
