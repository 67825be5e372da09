// How many processors this process may run on: those its affinity allows, which may be fewer
// than the machine has (a job limited to some of them, or `taskset`). At least one.
#pragma once

namespace sorubex {

unsigned UsableProcessors();

}  // namespace sorubex
