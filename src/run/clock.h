// The time as a run frame and the form see it: the time of day for the log lines, and a steady
// count for pacing the window. Given to them rather than read from the system, so tests fix it.
#pragma once

#include <cstdint>

namespace sorubex {

struct TimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay LocalTimeOfDay() const = 0;
  // Nanoseconds since some fixed point; never goes back.
  virtual std::int64_t SteadyNanoseconds() const = 0;
};

// The system's local time and steady clock.
const Clock& SystemClock();

}  // namespace sorubex
