// The run frame in the window: the hourglass, the progress bar, 中断 in place of 実行, the log
// list, the status panel and the modal boxes, driven by the conversions through RunFrame.
#pragma once

#include <QElapsedTimer>
#include <cstdint>

#include "app/gui_qt/prompts.h"
#include "run/run_frame.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QWidget;

namespace sorubex {

// The window's controls a run drives; the window owns them.
struct RunControls {
  QWidget* owner = nullptr;  // the boxes are modal to it
  QProgressBar* progress = nullptr;
  QPushButton* run_button = nullptr;     // 実行
  QPushButton* cancel_button = nullptr;  // 中断
  QListWidget* log = nullptr;
  QLabel* status = nullptr;  // the status bar's first panel
};

// PumpEvents hands control to the window at most every kPumpIntervalMs: often enough that 中断
// answers at once, seldom enough that a pump per line or per comparison costs next to nothing.
// The bar and the status panel are redrawn at most every kDrawIntervalMs, smooth to the eye
// without the cost of painting 200 times a second. The clock itself is read only on every Nth
// pump, N adapted so that it is read about once a millisecond; each run starts again from
// kPollCalls.
inline constexpr qint64 kPumpIntervalMs = 5;
inline constexpr qint64 kDrawIntervalMs = 40;
inline constexpr int kPollCalls = 64;
inline constexpr int kMaxPollCalls = 1 << 16;

class WindowFrame : public RunFrame {
 public:
  WindowFrame(RunControls controls, Prompts& prompts);
  ~WindowFrame() override;
  WindowFrame(const WindowFrame&) = delete;
  WindowFrame& operator=(const WindowFrame&) = delete;

  void SetProgress(std::int64_t value) override;
  void FinishRun() override;
  void AbortRun() override;
  void SetStatusText(std::u16string_view text) override;
  void ShowMessage(std::u16string_view text) override;
  bool AskOkCancel(std::u16string_view text) override;
  void ReportFailure(std::u16string_view text) override;

  // The window is closing during a run: the run stops at its next check, every step of it that
  // would still begin is cancelled too, and no more questions are asked (the answer is Cancel).
  void RequestQuit();

  bool running() const { return running_; }  // between BeginRun and FinishRun or AbortRun
  std::int64_t progress_max() const { return max_; }
  std::int64_t progress_value() const { return value_; }
  int poll_calls() const { return poll_calls_; }

 protected:
  void ShowRunBegun(std::int64_t max) override;
  void ShowLogLine(std::u16string_view line) override;
  void PollEvents() override;

 private:
  void AdaptPollInterval(qint64 since_last_poll_ns);
  void Flush();  // brings the bar and the status panel up to date
  void ShowProgress();
  void SetHourglass(bool on);
  void SwapButtons(bool running);
  void EndRun();

  RunControls controls_;
  Prompts& prompts_;
  std::int64_t max_ = 0;
  std::int64_t value_ = 0;
  bool running_ = false;
  bool hourglass_ = false;
  bool quit_requested_ = false;
  // The bar and the status panel are drawn when the window gets control, not on every line.
  bool progress_pending_ = false;
  bool status_pending_ = false;
  std::u16string status_;
  QElapsedTimer clock_;
  int poll_calls_ = kPollCalls;
  qint64 last_poll_ns_ = 0;
  qint64 last_handled_ns_ = 0;
  qint64 last_drawn_ns_ = 0;
  bool handled_in_run_ = false;
};

// The bar's own range is an int: a larger byte count is divided down so the bar shows the same
// fraction. Returns the divisor for `max`.
std::int64_t ProgressDivisor(std::int64_t max);

}  // namespace sorubex
