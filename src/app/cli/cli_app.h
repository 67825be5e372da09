// The sorubex command: parses the arguments, fills the form state as the window would, runs the
// mode and turns its outcome into an exit status.
#pragma once

#include <ostream>

#include "run/file_system.h"
#include "run/run_frame.h"

namespace sorubex {

inline constexpr int kExitCompleted = 0;
inline constexpr int kExitNotCompleted = 1;  // refused, failed or cancelled
inline constexpr int kExitUsage = 2;

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The run of the mode the frame's state selects, as its exit status. Anything the run throws (a
// failed allocation, say) ends it with a message and kExitNotCompleted, as in the window.
int RunModeForExitStatus(RunFrame& frame, FileSystem& files);

}  // namespace sorubex
