// Sorts rows held in memory by text comparison, with progress and cancel, giving exactly the
// order of the classic exchange sort (cell i against every later cell j, swapped when i sorts
// after j), equal rows included.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "run/run_frame.h"

namespace sorubex {

// Sorts the lines in place. Runs its own BeginRun(count) and FinishRun, pumps events before every
// comparison and stops when a cancel is seen (cancel_requested is then set, which the caller
// reads afterwards), leaving the lines as they were. The work of ordering them is done between
// those pumps, a stretch of about a millisecond at a time, so a cancel is seen during it too.
// The callers close their files before.
void SortLinesWithProgress(RunFrame& frame, std::vector<std::u16string>& lines);

}  // namespace sorubex
