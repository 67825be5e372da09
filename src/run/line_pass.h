// The pass over an input's lines that the conversions make, and the one way a run that stops
// part way ends: every file closed, then the cancel end or the failure end.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "run/run_frame.h"
#include "text/line_reader.h"
#include "text/line_writer.h"

namespace sorubex {

// The failure that stops a run part way; nothing where it goes on (and, for StopRun, a cancel).
using RunFailure = std::optional<std::u16string>;

// Which end a failure takes: the failure end with the failure reported (modes 1, 3 and 4), or
// the cancel end after the report (mode 2).
enum class FailureEnd { kReported, kCancelAfterReport };

// Closes the input, then the outputs with what they hold (a failure to close them adds nothing
// to the cause of the stop), then takes the cancel end or the failure end. Returns kCancelled or
// kFailed.
RunOutcome StopRun(RunFrame& frame, std::unique_ptr<LineReader>& input,
                   std::initializer_list<LineWriter*> outputs, const RunFailure& stop,
                   FailureEnd failure_end = FailureEnd::kReported);

// Until the input is at its end: if a cancel was asked for, stop; pump events once; read the next
// line and hand it to `handle`, which returns nothing to go on or the failure that stops the run.
// A read that fails stops it too, and so does an output that failed while the line was handled.
// A stop ends the run (StopRun) and gives its outcome; at the end of the input nothing is given
// and every file is still open.
template <typename Handle>
std::optional<RunOutcome> PassOverLines(RunFrame& frame, std::unique_ptr<LineReader>& input,
                                        std::initializer_list<LineWriter*> outputs, Handle handle) {
  std::u16string line;
  while (!input->AtEnd()) {
    if (frame.IsCancelRequested()) return StopRun(frame, input, outputs, std::nullopt);
    frame.PumpEvents();
    if (!input->ReadLine(line))
      return StopRun(frame, input, outputs, IoErrorMessage(input->error()));
    if (RunFailure failure = handle(line)) return StopRun(frame, input, outputs, failure);
    for (LineWriter* output : outputs) {
      if (!output->ok()) return StopRun(frame, input, outputs, IoErrorMessage(output->error()));
    }
  }
  return std::nullopt;
}

}  // namespace sorubex
