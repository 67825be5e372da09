/*
 * Finds the selected mode's table row and passes frame and files to its conversion.
 */
#include "app/dispatch.h"

#include "app/modes.h"

namespace sorubex {

std::optional<RunOutcome> RunSelectedMode(RunFrame& frame, FileSystem& files) {
  const ModeRow* row = FindMode(frame.State().mode);
  if (row == nullptr) return std::nullopt;
  return row->convert(frame, files);
}

}  // namespace sorubex
