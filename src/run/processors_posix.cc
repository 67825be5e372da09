/*
 * Counts the processors in the scheduler's affinity mask, or else takes the hardware count, which
 * is 0 when unknown, as at least 1.
 */
#include <sched.h>

#include <algorithm>
#include <thread>

#include "run/processors.h"

namespace sorubex {

unsigned UsableProcessors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<unsigned>(count);
  }
  return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace sorubex
