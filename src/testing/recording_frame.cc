/*
 * Stands in for a window by appending a text entry to calls in each override, so one list shows
 * the order across all kinds of call. Fields beside it hold the resulting state. Scripts stored by
 * pump number run inside PollEvents, where they can change the form state mid-run.
 */
#include "testing/recording_frame.h"

#include "run/frame_texts.h"
#include "testing/fixed_clock.h"
#include "text/utf.h"

namespace sorubex {

namespace {

// Static, so the reference given to the base, which is constructed before any member here, stays
// valid.
const Clock& NineOhFiveOhSeven() {
  static const FixedClock clock(TimeOfDay{9, 5, 7});
  return clock;
}

}  // namespace

RecordingFrame::RecordingFrame() : RunFrame(NineOhFiveOhSeven()) {
  status = ToUtf8(kRestingStatus);
}

void RecordingFrame::ShowRunBegun(std::int64_t max) {
  calls.push_back("BeginRun " + std::to_string(max));
  progress_max = max;
  running = true;
}

void RecordingFrame::SetProgress(std::int64_t value) {
  calls.push_back("SetProgress " + std::to_string(value));
  progress_value = value;
}

void RecordingFrame::PollEvents() {
  calls.push_back("PumpEvents");
  ++pumps;
  // Counted before the lookup, so the first pump finds key 1.
  auto it = on_pump_.find(pumps);
  if (it != on_pump_.end()) it->second(state);
}

bool RecordingFrame::IsCancelRequested() {
  calls.push_back("IsCancelRequested");
  return RunFrame::IsCancelRequested();
}

void RecordingFrame::FinishRun() {
  calls.push_back("FinishRun");
  // Jumps to the maximum without a SetProgress entry; AbortRun leaves the value where it stood.
  progress_value = progress_max;
  running = false;
}

void RecordingFrame::AbortRun() {
  calls.push_back("AbortRun");
  running = false;
}

void RecordingFrame::ShowLogLine(std::u16string_view line) {
  log.push_back(ToUtf8(line));
  calls.push_back("Log " + log.back());
}

void RecordingFrame::SetStatusText(std::u16string_view text) {
  status = ToUtf8(text);
  calls.push_back("Status " + status);
}

void RecordingFrame::ShowMessage(std::u16string_view text) {
  messages.push_back(ToUtf8(text));
  calls.push_back("Message " + messages.back());
}

bool RecordingFrame::AskOkCancel(std::u16string_view text) {
  calls.push_back("Ask " + ToUtf8(text));
  if (answers.empty()) return false;
  bool answer = answers.front();
  answers.pop_front();
  return answer;
}

void RecordingFrame::ReportFailure(std::u16string_view text) {
  failures.push_back(ToUtf8(text));
  calls.push_back("Failure " + failures.back());
}

void RecordingFrame::CancelAtPump(int n) {
  // Replaces any action already set for pump n, since OnPump keeps one per number.
  OnPump(n, [](FormState& s) { s.cancel_requested = true; });
}

std::vector<std::string> RecordingFrame::CallsStartingWith(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& call : calls) {
    // An entry shorter than the prefix simply compares unequal; an empty prefix matches every
    // entry.
    if (call.compare(0, prefix.size(), prefix) == 0) out.push_back(call);
  }
  return out;
}

}  // namespace sorubex
