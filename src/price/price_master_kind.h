// Whether the input of mode 3 is a price master: a DI text or a DI dictionary CSV given in its
// place is refused before any output is made.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "run/file_system.h"

namespace sorubex {

// Whether the line, cleaned and split as the extraction pass does, has the columns a row is
// made of and, in column 2, the drug code: digits, or nothing, in double quotes. A DI text line
// splits into one column; a DI CSV row holds a DI line where the drug code stands.
bool FitsPriceMasterLine(std::u16string_view line);

// The failure to report when the first line that is not empty does not fit, or when the input
// cannot be read; nothing otherwise.
std::optional<std::u16string> PriceMasterKindFailure(FileSystem& files,
                                                     const std::filesystem::path& input,
                                                     std::u16string_view member_extension);

}  // namespace sorubex
