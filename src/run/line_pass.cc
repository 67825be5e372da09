/*
 * Lets go of a stopped run's files before the frame shows its end, so the files are already closed
 * while the user is told.
 */
#include "run/line_pass.h"

#include "run/frame_texts.h"

namespace sorubex {

RunOutcome StopRun(RunFrame& frame, std::unique_ptr<LineReader>& input,
                   std::initializer_list<LineWriter*> outputs, const RunFailure& stop,
                   FailureEnd failure_end) {
  // Leaves the caller's pointer null.
  input.reset();
  for (LineWriter* output : outputs) output->Close();
  if (!stop) {
    CancelEnd(frame);
    return RunOutcome::kCancelled;
  }
  return failure_end == FailureEnd::kReported ? ReportedFailureEnd(frame, *stop, true)
                                              : CancelEndAfterReport(frame, *stop);
}

}  // namespace sorubex
