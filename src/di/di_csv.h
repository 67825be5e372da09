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

// Reads the file named by input_file into ZORVA_DIC2.htm; while mode is 1, ZORVA_DICs.csv of the
// program folder into ZORVA_DICs.htm instead, as RebuildSortedDiDictionary.
RunOutcome ConvertDiCsv(RunFrame& frame, FileSystem& files);

// The end of a sorted mode 1 run: ZORVA_DICs.csv of the program folder into ZORVA_DICs.htm, with
// its own frame, log lines and message, input_file set to "ZORVA_DICs.csv". Where `scratch` holds
// the sorted rows unplaced, they are read from its scratch file and both files put in place
// together.
RunOutcome RebuildSortedDiDictionary(RunFrame& frame, FileSystem& files, ScratchOutputs& scratch);

}  // namespace sorubex
