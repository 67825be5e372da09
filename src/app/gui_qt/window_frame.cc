#include "app/gui_qt/window_frame.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>
#include <algorithm>
#include <climits>

#include "app/gui_qt/qt_text.h"
#include "run/frame_texts.h"

namespace sorubex {
std::int64_t ProgressDivisor(std::int64_t max) { return max > INT_MAX ? max / INT_MAX + 1 : 1; }

WindowFrame::WindowFrame(RunControls controls, Prompts& prompts)
    : controls_(controls), prompts_(prompts) {
  clock_.start();
  set_poll_interval(kPollCalls);
}

WindowFrame::~WindowFrame() { SetHourglass(false); }

void WindowFrame::ShowRunBegun(std::int64_t max) {
  SetHourglass(true);
  max_ = max;
  ShowProgress();
  controls_.progress->show();
  SwapButtons(true);
  // A quit must not be undone by the next step of the run clearing the flag.
  if (quit_requested_) state.gblnCancelFlag = kCancelRequested;
  running_ = true;
  // The first poll of a run shows the bar and 中断 at once.
  poll_calls_ = kPollCalls;
  set_poll_interval(poll_calls_);
  last_poll_ns_ = clock_.nsecsElapsed();
  handled_in_run_ = false;
}

void WindowFrame::SetProgress(std::int64_t value) {
  value_ = value;
  progress_pending_ = true;
  if (!running_) Flush();
}

void WindowFrame::PollEvents() {
  const qint64 now = clock_.nsecsElapsed();
  AdaptPollInterval(now - last_poll_ns_);
  last_poll_ns_ = now;
  if (handled_in_run_ && now - last_handled_ns_ < kPumpIntervalMs * 1'000'000) return;
  if (!handled_in_run_ || now - last_drawn_ns_ >= kDrawIntervalMs * 1'000'000) {
    Flush();
    last_drawn_ns_ = now;
  }
  QCoreApplication::processEvents();
  handled_in_run_ = true;
  // Counted from the end, so that slow handlers still leave the run its time.
  last_handled_ns_ = last_poll_ns_ = clock_.nsecsElapsed();
}

void WindowFrame::AdaptPollInterval(qint64 since_last_poll_ns) {
  constexpr qint64 kOften = 500'000;     // 0.5 ms: read the clock less often
  constexpr qint64 kSeldom = 2'000'000;  // 2 ms: more often
  if (since_last_poll_ns < kOften && poll_calls_ < kMaxPollCalls) {
    poll_calls_ *= 2;
  } else if (since_last_poll_ns > kSeldom && poll_calls_ > 1) {
    poll_calls_ /= 2;
  }
  set_poll_interval(poll_calls_);
}

void WindowFrame::FinishRun() {
  value_ = max_;
  progress_pending_ = true;
  EndRun();
}

void WindowFrame::AbortRun() { EndRun(); }

void WindowFrame::ShowLogLine(std::u16string_view line) {
  controls_.log->addItem(ToQString(line));
  controls_.log->scrollToBottom();
}

void WindowFrame::SetStatusText(std::u16string_view text) {
  // A record count changes on every line: while running, only the latest is drawn.
  status_.assign(text);
  status_pending_ = true;
  if (!running_) Flush();
}

void WindowFrame::ShowMessage(std::u16string_view text) {
  Flush();
  prompts_.ShowMessage(controls_.owner, ToQString(text));
}

bool WindowFrame::AskOkCancel(std::u16string_view text) {
  if (quit_requested_) return false;
  Flush();
  return prompts_.AskOkCancel(controls_.owner, ToQString(text));
}

void WindowFrame::ReportFailure(std::u16string_view text) {
  Flush();
  prompts_.ShowMessage(controls_.owner, ToQString(text));
}

void WindowFrame::RequestQuit() {
  quit_requested_ = true;
  state.gblnCancelFlag = kCancelRequested;
}

void WindowFrame::Flush() {
  if (progress_pending_) ShowProgress();
  if (status_pending_) controls_.status->setText(ToQString(status_));
  progress_pending_ = status_pending_ = false;
}

void WindowFrame::ShowProgress() {
  const std::int64_t divisor = ProgressDivisor(max_);
  // A Max of 0 would make the bar an endless busy indicator; it shows an empty bar instead.
  const int bar_max = max_ > 0 ? static_cast<int>(max_ / divisor) : 1;
  const int bar_value = static_cast<int>(
      std::clamp<std::int64_t>(value_, 0, std::max<std::int64_t>(max_, 0)) / divisor);
  if (controls_.progress->maximum() != bar_max) controls_.progress->setRange(0, bar_max);
  controls_.progress->setValue(bar_value);
}

void WindowFrame::SetHourglass(bool on) {
  if (on == hourglass_) return;
  hourglass_ = on;
  if (on) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

void WindowFrame::SwapButtons(bool running) {
  QPushButton* from = running ? controls_.run_button : controls_.cancel_button;
  QPushButton* to = running ? controls_.cancel_button : controls_.run_button;
  // The keyboard focus follows, so that a key press never lands on 終了 by chance.
  const bool had_focus = from->hasFocus();
  to->show();
  from->hide();
  if (had_focus) to->setFocus();
}

void WindowFrame::EndRun() {
  Flush();
  SetHourglass(false);
  controls_.progress->hide();
  SwapButtons(false);
  running_ = false;
}

}  // namespace sorubex
