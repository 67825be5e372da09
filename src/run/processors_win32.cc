/*
 * Counts the set bits of the process affinity mask; if the call fails or the mask is empty, takes
 * the hardware count, at least 1.
 */
#include <windows.h>

#include <algorithm>
#include <bit>
#include <thread>

#include "run/processors.h"

namespace sorubex {

unsigned UsableProcessors() {
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0) {
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
  }
  return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace sorubex
