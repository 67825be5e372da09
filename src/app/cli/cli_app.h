// The sorubex command: parses the arguments, fills the form state as the window would, runs the
// mode and turns its outcome into an exit status.
#pragma once

#include <ostream>

#include "app/cli/user_language.h"
#include "run/file_system.h"
#include "run/run_frame.h"

namespace sorubex {

inline constexpr int kExitCompleted = 0;
inline constexpr int kExitNotCompleted = 1;  // refused, failed or cancelled
inline constexpr int kExitUsage = 2;

// Help and usage errors are in `language` (main() passes UserLanguage()); the run's own texts
// are Japanese whatever it is.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   Language language = Language::kJapanese);

// The run of the mode the frame's state selects, as its exit status. Anything the run throws (a
// failed allocation, say) ends it with a message and kExitNotCompleted, as in the window.
int RunModeForExitStatus(RunFrame& frame, FileSystem& files);

}  // namespace sorubex
