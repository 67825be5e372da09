// The books for the dictionary viewers, as one run: from the HTML dictionaries the form state
// names, the EPWING book and a StarDict dictionary for each, in the program folder.
#pragma once

#include "run/file_system.h"
#include "run/run_frame.h"

namespace sorubex {

// Writes PROGRAM_FOLDER/EPWING/ (every dictionary a subbook) and PROGRAM_FOLDER/StarDict/NAME/
// for each dictionary, as State().write_epwing and write_stardict ask. Refused, with a message,
// when no dictionary is named.
RunOutcome ConvertToBooks(RunFrame& frame, FileSystem& files);

}  // namespace sorubex
