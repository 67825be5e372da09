// A clock for tests: it says the time it is told and moves only when told to.
#pragma once

#include <cstdint>

#include "run/clock.h"

namespace sorubex {

class FixedClock : public Clock {
 public:
  explicit FixedClock(TimeOfDay time = {}) : time_(time) {}
  TimeOfDay LocalTimeOfDay() const override { return time_; }
  std::int64_t SteadyNanoseconds() const override { return nanoseconds_; }

  void Set(TimeOfDay time) { time_ = time; }
  void Advance(std::int64_t nanoseconds) { nanoseconds_ += nanoseconds; }
  void AdvanceMs(std::int64_t milliseconds) { Advance(milliseconds * 1'000'000); }

 private:
  TimeOfDay time_;
  std::int64_t nanoseconds_ = 0;
};

}  // namespace sorubex
