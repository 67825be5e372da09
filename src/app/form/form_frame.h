// The run frame of the window, over its controls: the hourglass, the progress bar, 中断 in place
// of 実行, the log list, the status panel and the boxes, and the pacing of the event pumps.
#pragma once

#include <cstdint>

#include "app/form/form_controls.h"
#include "run/run_frame.h"

namespace sorubex {

// BeginRun hands control to the window at once, so the bar and 中断 are drawn before the run's
// first file is touched. After that PumpEvents hands it over at most every kPumpIntervalMs: often
// enough that 中断 answers at once, seldom enough that a pump per line or per comparison costs next
// to nothing. The bar and the status panel are redrawn at most every kDrawIntervalMs, smooth to
// the eye without the cost of painting 200 times a second. The clock itself is read only on every
// Nth pump, N adapted so that it is read about once a millisecond: doubled while pumps are cheap,
// cut at once in proportion when a stretch took too long, and never above kMaxPollCalls, so that
// pumps that turn dear all of a sudden (up to kDearPumpUs each) still give the window control
// within kLongestHandOverGapMs. Each run starts again from kPollCalls.
inline constexpr std::int64_t kPumpIntervalMs = 5;
inline constexpr std::int64_t kDrawIntervalMs = 40;
inline constexpr std::int64_t kLongestHandOverGapMs = 50;
inline constexpr std::int64_t kDearPumpUs = 10;
inline constexpr int kPollCalls = 64;
inline constexpr int kMaxPollCalls = 1 << 12;
static_assert(kMaxPollCalls * kDearPumpUs + kPumpIntervalMs * 1000 <= kLongestHandOverGapMs * 1000);

class FormFrame : public RunFrame {
 public:
  FormFrame(FormControls& controls, const Clock& clock);
  ~FormFrame() override;
  FormFrame(const FormFrame&) = delete;
  FormFrame& operator=(const FormFrame&) = delete;

  void SetProgress(std::int64_t value) override;
  void FinishRun() override;
  void AbortRun() override;
  void SetStatusText(std::u16string_view text) override;
  void ShowMessage(std::u16string_view text) override;
  bool AskOkCancel(std::u16string_view text) override;
  // The run's end is shown before the box, so the window does not look busy behind it.
  void ReportFailure(std::u16string_view text) override;

  // The window is closing during a run: the run stops at its next check, every step of it that
  // would still begin is cancelled too, and no more questions are asked (the answer is Cancel).
  void RequestQuit();

  bool running() const { return running_; }  // between BeginRun and FinishRun or AbortRun
  std::int64_t progress_max() const { return max_; }
  std::int64_t progress_value() const { return value_; }
  int poll_interval() const { return poll_calls_; }  // pumps per look at the clock

 protected:
  void ShowRunBegun(std::int64_t max) override;
  void ShowLogLine(std::u16string_view line) override;
  void PollEvents() override;

 private:
  void AdaptPollInterval(std::int64_t since_last_poll_ns);
  void HandOver(std::int64_t now);  // draws when due, runs the window's handlers
  void Flush();                     // brings the bar and the status panel up to date
  void ShowProgress();
  void SetHourglass(bool on);
  void SwapButtons(bool running);
  void EndRun();

  FormControls& controls_;
  std::int64_t max_ = 0;
  std::int64_t value_ = 0;
  int bar_range_ = 0;  // the range the bar was given; 0 before the first
  bool running_ = false;
  bool hourglass_ = false;
  bool quit_requested_ = false;
  // The bar and the status panel are drawn when the window gets control, not on every line.
  bool progress_pending_ = false;
  bool status_pending_ = false;
  std::u16string status_;
  int poll_calls_ = kPollCalls;
  std::int64_t last_poll_ns_ = 0;
  std::int64_t last_handled_ns_ = 0;
  std::int64_t last_drawn_ns_ = 0;
  bool handled_in_run_ = false;
};

// The bar's own range is an int: a larger byte count is divided down so the bar shows the same
// fraction. Returns the divisor for `max`.
std::int64_t ProgressDivisor(std::int64_t max);

}  // namespace sorubex
