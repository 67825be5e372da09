// Whether the input of mode 1 is a DI text: a DI dictionary CSV or a price master given in its
// place is refused before any output is made.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "run/file_system.h"

namespace sorubex {

// Whether the line, cleaned as the read pass cleans it, begins with a record code and a tag
// number. The line of a CSV does not: its double quotes and commas leave a key, a backslash or
// a one-digit column in front.
bool FitsDiTextLayout(std::u16string_view raw_line);

// The failure to report when the first line that the read pass would handle does not fit, or
// when the input cannot be read; nothing otherwise.
std::optional<std::u16string> DiTextKindFailure(FileSystem& files,
                                                const std::filesystem::path& input,
                                                std::u16string_view member_extension);

}  // namespace sorubex
