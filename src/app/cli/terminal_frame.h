// The run frame of the command line: log lines and messages as UTF-8 text, failures on the error
// stream, a progress bar on stderr while it is a terminal, Ctrl-C as 中断.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <string_view>

#include "run/run_frame.h"

namespace sorubex {

class TerminalFrame : public RunFrame {
 public:
  // `show_progress`: draw the bar and the status text on `err` (only when it is a terminal).
  TerminalFrame(std::ostream& out, std::ostream& err, bool show_progress,
                const Clock& clock = SystemClock());
  ~TerminalFrame() override;

  void SetProgress(std::int64_t value) override;
  void FinishRun() override;
  void AbortRun() override;
  void SetStatusText(std::u16string_view text) override;
  void ShowMessage(std::u16string_view text) override;
  bool AskOkCancel(std::u16string_view text) override;
  void ReportFailure(std::u16string_view text) override;

  // Whether the error stream takes "\x1b[K" (true unless told otherwise); without it the bar
  // is erased with spaces.
  void set_escapes(bool escapes) { escapes_ = escapes; }

  // The answers the command line gave for AskOkCancel. A Cancel among them is the user's
  // choice, so the cancel message of the run's end is not shown for it.
  std::deque<bool> answers;

 protected:
  void ShowRunBegun(std::int64_t max) override;
  void ShowLogLine(std::u16string_view line) override;
  void PollEvents() override;

 private:
  void Draw(bool force);
  void ClearBar();

  std::ostream& out_;
  std::ostream& err_;
  bool show_progress_;
  bool escapes_ = true;
  int drawn_columns_ = 0;  // of the bar last drawn without escapes
  bool bar_shown_ = false;
  std::int64_t max_ = 0;
  std::int64_t value_ = 0;
  std::string status_;
  std::chrono::steady_clock::time_point last_draw_{};
};

}  // namespace sorubex
