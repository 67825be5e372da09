#include "app/form/form_frame.h"

#include <algorithm>
#include <climits>

namespace sorubex {
namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;

}  // namespace

std::int64_t ProgressDivisor(std::int64_t max) { return max > INT_MAX ? max / INT_MAX + 1 : 1; }

FormFrame::FormFrame(FormControls& controls, const Clock& clock)
    : RunFrame(clock), controls_(controls) {
  set_poll_interval(kPollCalls);
}

FormFrame::~FormFrame() { SetHourglass(false); }

void FormFrame::ShowRunBegun(std::int64_t max) {
  SetHourglass(true);
  max_ = max;
  ShowProgress();
  controls_.ShowProgressBar(true);
  SwapButtons(true);
  // A quit must not be undone by the next step of the run clearing the flag.
  if (quit_requested_) state.cancel_requested = true;
  running_ = true;
  poll_calls_ = kPollCalls;
  set_poll_interval(poll_calls_);
  // Opening and sizing the files can take a while on a slow disk: the bar, 中断 and the start
  // line are drawn first, and the time to the next hand-over counts from here.
  handled_in_run_ = false;
  HandOver(clock().SteadyNanoseconds());
}

void FormFrame::SetProgress(std::int64_t value) {
  value_ = value;
  progress_pending_ = true;
  if (!running_) Flush();
}

void FormFrame::PollEvents() {
  const std::int64_t now = clock().SteadyNanoseconds();
  AdaptPollInterval(now - last_poll_ns_);
  last_poll_ns_ = now;
  if (handled_in_run_ && now - last_handled_ns_ < kPumpIntervalMs * kNsPerMs) return;
  HandOver(now);
}

void FormFrame::HandOver(std::int64_t now) {
  if (!handled_in_run_ || now - last_drawn_ns_ >= kDrawIntervalMs * kNsPerMs) {
    Flush();
    last_drawn_ns_ = now;
  }
  controls_.ProcessEvents();
  handled_in_run_ = true;
  // Counted from the end, so that slow handlers still leave the run its time.
  last_handled_ns_ = last_poll_ns_ = clock().SteadyNanoseconds();
}

void FormFrame::AdaptPollInterval(std::int64_t since_last_poll_ns) {
  constexpr std::int64_t kOften = kNsPerMs / 2;   // read the clock less often
  constexpr std::int64_t kSeldom = 2 * kNsPerMs;  // more often
  if (since_last_poll_ns < kOften && poll_calls_ < kMaxPollCalls) {
    poll_calls_ *= 2;
  } else if (since_last_poll_ns > kSeldom) {
    // Pumps that turned dear: as many as take about a millisecond now, not half of too many.
    poll_calls_ = static_cast<int>(std::max<std::int64_t>(
        1, static_cast<std::int64_t>(poll_calls_) * kNsPerMs / since_last_poll_ns));
  }
  set_poll_interval(poll_calls_);
}

void FormFrame::FinishRun() {
  value_ = max_;
  progress_pending_ = true;
  EndRun();
}

void FormFrame::AbortRun() { EndRun(); }

void FormFrame::ShowLogLine(std::u16string_view line) { controls_.AppendLogLine(line); }

void FormFrame::SetStatusText(std::u16string_view text) {
  // A record count changes on every line: while running, only the latest is drawn.
  status_.assign(text);
  status_pending_ = true;
  if (!running_) Flush();
}

void FormFrame::ShowMessage(std::u16string_view text) {
  Flush();
  controls_.ShowMessage(text);
}

bool FormFrame::AskOkCancel(std::u16string_view text) {
  if (quit_requested_) return false;
  Flush();
  return controls_.AskOkCancel(text);
}

void FormFrame::ReportFailure(std::u16string_view text) {
  if (running_) EndRun();
  Flush();
  controls_.ShowMessage(text);
}

void FormFrame::RequestQuit() {
  quit_requested_ = true;
  state.cancel_requested = true;
}

void FormFrame::Flush() {
  if (progress_pending_) ShowProgress();
  if (status_pending_) controls_.SetStatusPanel(status_);
  progress_pending_ = status_pending_ = false;
}

void FormFrame::ShowProgress() {
  const std::int64_t divisor = ProgressDivisor(max_);
  // A Max of 0 would make the bar an endless busy indicator; it shows an empty bar instead.
  const int bar_max = max_ > 0 ? static_cast<int>(max_ / divisor) : 1;
  const int bar_value = static_cast<int>(
      std::clamp<std::int64_t>(value_, 0, std::max<std::int64_t>(max_, 0)) / divisor);
  if (bar_range_ != bar_max) {
    controls_.SetProgressRange(bar_max);
    bar_range_ = bar_max;
  }
  controls_.SetProgressValue(bar_value);
}

void FormFrame::SetHourglass(bool on) {
  if (on == hourglass_) return;
  hourglass_ = on;
  controls_.SetPointer(on ? Pointer::kHourglass : Pointer::kDefault);
}

void FormFrame::SwapButtons(bool running) {
  const FormButton from = running ? FormButton::kRun : FormButton::kCancel;
  const FormButton to = running ? FormButton::kCancel : FormButton::kRun;
  // The keyboard focus follows, so that a key press never lands on 終了 by chance.
  const bool had_focus = controls_.ButtonHasFocus(from);
  controls_.ShowButton(to, true);
  controls_.ShowButton(from, false);
  if (had_focus) controls_.FocusButton(to);
}

void FormFrame::EndRun() {
  Flush();
  SetHourglass(false);
  controls_.ShowProgressBar(false);
  SwapButtons(false);
  running_ = false;
}

}  // namespace sorubex
