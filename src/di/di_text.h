// Mode 1: the tagged DI text becomes the dictionary ZORVA_DIC.htm and the rows ZORVA_DIC.csv; on
// request the rows are sorted into ZORVA_DICs.csv, from which ZORVA_DICs.htm is built.
#pragma once

#include "run/file_system.h"
#include "run/run_frame.h"

namespace sorubex {

// Reads the file named by input_file (relative names from the current directory) and writes
// into the program folder. Ends kDeclined when the user does not want the sort: the dictionary
// and the CSV are complete then, and the window has shown its cancel end.
RunOutcome ConvertDiText(RunFrame& frame, FileSystem& files);

}  // namespace sorubex
