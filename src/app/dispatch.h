// The 実行 button: runs the conversion of the selected mode.
#pragma once

#include <optional>

#include "run/file_system.h"
#include "run/run_frame.h"

namespace sorubex {

// Runs the conversion of the row of State().mode in the table of modes; nothing (and no
// outcome) for a number no row has.
std::optional<RunOutcome> RunSelectedMode(RunFrame& frame, FileSystem& files);

}  // namespace sorubex
