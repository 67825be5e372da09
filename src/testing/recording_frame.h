// A run frame without a window: records every call in order and plays a script, so the
// conversions can be run and checked on their own.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "run/run_frame.h"

namespace sorubex {

class RecordingFrame : public RunFrame {
 public:
  RecordingFrame();  // its clock says 9:05:07

  void SetProgress(std::int64_t value) override;
  bool IsCancelRequested() override;
  void FinishRun() override;
  void AbortRun() override;
  void SetStatusText(std::u16string_view text) override;
  void ShowMessage(std::u16string_view text) override;
  bool AskOkCancel(std::u16string_view text) override;
  void ReportFailure(std::u16string_view text) override;

  using RunFrame::state;  // the form state, open to the tests' scripts

 protected:
  void ShowRunBegun(std::int64_t max) override;
  void ShowLogLine(std::u16string_view line) override;
  void PollEvents() override;  // every pump is recorded

 public:
  // Script: what a handler does inside the Nth pump (1-based), as a click would.
  void OnPump(int n, std::function<void(FormState&)> action) { on_pump_[n] = std::move(action); }
  void CancelAtPump(int n);  // 中断 clicked, handled during the Nth pump
  std::deque<bool> answers;  // AskOkCancel answers in order; Cancel once they run out

  // What happened, in UTF-8 for readable assertions. Each call is one entry: "BeginRun 120",
  // "SetProgress 42", "PumpEvents", "IsCancelRequested", "FinishRun", "AbortRun",
  // "Log 開始：9:05:07 ...", "Status ...", "Message ...", "Ask ...", "Failure ...".
  std::vector<std::string> calls;
  std::vector<std::string> log;       // the log list
  std::vector<std::string> messages;  // ShowMessage texts
  std::vector<std::string> failures;  // ReportFailure texts
  std::string status;
  int pumps = 0;
  bool running = false;
  std::int64_t progress_max = 0;
  std::int64_t progress_value = 0;

  // Calls whose entry starts with `prefix`, e.g. "SetProgress".
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

 private:
  std::map<int, std::function<void(FormState&)>> on_pump_;
};

}  // namespace sorubex
