// The 実行 button: runs the conversion of the selected mode.
#pragma once

#include <optional>

#include "run/file_system.h"
#include "run/run_frame.h"

namespace sorubex {

// Runs the conversion for State().mode over the files; nothing (and no outcome) for any
// other value.
std::optional<RunOutcome> RunSelectedMode(RunFrame& frame, FileSystem& files);

}  // namespace sorubex
