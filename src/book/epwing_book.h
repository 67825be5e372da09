// The EPWING book (JIS X 4081) of the program's HTML dictionaries, for the dictionary viewers:
// one subbook per dictionary, its text, its word indexes (前方一致, 後方一致, 完全一致 and
// keywords) and its gaiji fonts.
#pragma once

#include <filesystem>
#include <vector>

#include "run/file_system.h"
#include "run/run_frame.h"

namespace sorubex {

inline constexpr std::string_view kBookFolder = "EPWING";

// Writes the book of `dictionaries` (each a subbook, in this order, titled with its <TITLE>)
// as `folder`/EPWING. The book is written beside it, in EPWING.new, and put in its place only
// when complete: a failed or cancelled run leaves the old book as it was. The bar runs over the
// bytes of all the dictionaries; 中断 is seen at every entry.
RunOutcome WriteEpwingBook(RunFrame& frame, FileSystem& files,
                           const std::vector<std::filesystem::path>& dictionaries,
                           const std::filesystem::path& folder);

}  // namespace sorubex
