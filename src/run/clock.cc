/*
 * Backs the Clock interface with the C library's local time and the standard steady clock, through
 * one stateless object that every caller shares.
 */
#include "run/clock.h"

#include <chrono>
#include <ctime>

namespace sorubex {
namespace {

class SystemTime : public Clock {
 public:
  TimeOfDay LocalTimeOfDay() const override {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // A time that cannot be converted to local time reads as 0:00:00.
    if (local == nullptr) return {};
    return {local->tm_hour, local->tm_min, local->tm_sec};
  }

  std::int64_t SteadyNanoseconds() const override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace

const Clock& SystemClock() {
  static const SystemTime clock;
  return clock;
}

}  // namespace sorubex
