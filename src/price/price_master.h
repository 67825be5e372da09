// Mode 3: the drug price master y.csv becomes the price rows YAKKA.csv (input order) and
// YAKKAs.csv (sorted by reading key), and the price dictionary YAKKAs.htm.
#pragma once

#include "run/file_system.h"
#include "run/run_frame.h"

namespace sorubex {

inline constexpr char kPriceRowsFile[] = "YAKKA.csv";
inline constexpr char kSortedPriceRowsFile[] = "YAKKAs.csv";
inline constexpr char kPriceDictionaryFile[] = "YAKKAs.htm";

// Reads State().input_file (relative to the current directory) and writes the three files
// into the program folder, in three passes: extraction, sort, dictionary.
RunOutcome ConvertPriceMaster(RunFrame& frame, FileSystem& files);

}  // namespace sorubex
