#include "run/frame_texts.h"

#include <cstdio>

#include "text/utf.h"

namespace sorubex {

std::u16string LogTimeText(int hours, int minutes, int seconds) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", hours, minutes, seconds);
  return FromUtf8(buffer);
}

std::u16string RecordCountText(std::u16string_view line, std::int64_t count) {
  // The count is written as a number with a leading place for its sign.
  return u"PICODE:" + std::u16string(line.substr(0, 7)) + u"  " + DecimalText(count) + u"レコード";
}

namespace {

void ReportWithFilesKept(RunFrame& frame, std::u16string_view message) {
  frame.ReportFailure(std::u16string(message) + std::u16string(kEarlierFilesKept));
}

}  // namespace

void CancelEnd(RunFrame& frame) {
  frame.AbortRun();
  frame.LogStop(kLogUserStopMessage);
  frame.ShowMessage(kUserStopMessage);
  frame.SetStatusText(kRestingStatus);
}

RunOutcome ReportedFailureEnd(RunFrame& frame, std::u16string_view message, bool running) {
  if (running) frame.AbortRun();
  frame.LogStop(kLogFailedMessage);
  ReportWithFilesKept(frame, message);
  frame.SetStatusText(kRestingStatus);
  return RunOutcome::kFailed;
}

RunOutcome CancelEndAfterReport(RunFrame& frame, std::u16string_view message) {
  frame.LogStop(kLogFailedMessage);
  ReportWithFilesKept(frame, message);
  frame.AbortRun();
  frame.ShowMessage(kCancelMessage);
  frame.SetStatusText(kRestingStatus);
  return RunOutcome::kFailed;
}

}  // namespace sorubex
