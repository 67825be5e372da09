// Mode 2: a DI dictionary CSV (the rows of ZORVA_DIC.csv or ZORVA_DICs.csv) becomes a dictionary,
// one entry per record with three reading keys.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "run/file_system.h"
#include "run/run_frame.h"
#include "run/scratch_outputs.h"

namespace sorubex {

// Whether the text reads as a number: blanks around an optional sign and ASCII digits with at
// most one decimal point. A field whose first eight characters do is a DI line (record code and
// the tag's first digit); any other field begins a row with its two key fields.
bool ReadsAsNumber(std::u16string_view text);

// A key field without its parenthesised head.
std::u16string CleanKeyField(std::u16string_view field);

// Reads the file named by input_file into ZORVA_DIC2.htm.
RunOutcome ConvertDiCsv(RunFrame& frame, FileSystem& files);

// The end of a sorted mode 1 run: the sorted rows, written to the scratch file of `sorted_rows`
// (ZORVA_DICs.csv) by `scratch`, into ZORVA_DICs.htm in the program folder, with its own frame,
// log lines and message; then both files put in place together.
RunOutcome RebuildSortedDiDictionary(RunFrame& frame, FileSystem& files,
                                     const std::filesystem::path& sorted_rows,
                                     ScratchOutputs& scratch);

}  // namespace sorubex
