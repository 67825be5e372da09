// The sorubex command: parses the arguments, fills the form state as the window would, runs the
// mode and turns its outcome into an exit status.
#pragma once

#include <ostream>

namespace sorubex {

inline constexpr int kExitCompleted = 0;
inline constexpr int kExitNotCompleted = 1;  // refused, failed or cancelled
inline constexpr int kExitUsage = 2;

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace sorubex
