/*
 * Builds a run's timed log lines: the three log calls differ only in their prefix, and each hands
 * the finished line to the frame's own ShowLogLine.
 */
#include "run/run_frame.h"

#include "run/frame_texts.h"

namespace sorubex {
namespace {

std::u16string LogLine(std::u16string_view prefix, const Clock& clock,
                       std::u16string_view message) {
  // One reading supplies all three parts, so they belong to the same moment.
  const TimeOfDay now = clock.LocalTimeOfDay();
  std::u16string line(prefix);
  line += LogTimeText(now.hours, now.minutes, now.seconds);
  line += message;
  return line;
}

}  // namespace

void RunFrame::LogStart(std::u16string_view message) {
  ShowLogLine(LogLine(kLogStartPrefix, clock(), message));
}

void RunFrame::LogFinish(std::u16string_view message) {
  ShowLogLine(LogLine(kLogFinishPrefix, clock(), message));
}

void RunFrame::LogStop(std::u16string_view message) {
  ShowLogLine(LogLine(kLogStopPrefix, clock(), message));
}

}  // namespace sorubex
