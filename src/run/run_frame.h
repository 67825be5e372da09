// The run frame: everything a conversion needs of the window, as a narrow interface so the
// conversions run the same under the window, the command line and the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "run/clock.h"

namespace sorubex {

// The conversions: the four of the option buttons, numbered as they stand on the window, and
// the books for the dictionary viewers made from the HTML dictionaries.
enum class Mode : std::int16_t { kDiText = 1, kDiCsv = 2, kPriceMaster = 3, kMyDic = 4, kBook = 5 };

// Form-level state of the main window. A conversion reads it at the points where it matters,
// never caching it: a click handled inside PumpEvents may change it.
struct FormState {
  Mode mode = Mode::kDiText;      // gintOutType: the selected option
  std::u16string input_file;      // gstrInputFile: the next run's input (file box, mode 1 hand-off)
  bool cancel_requested = false;  // gblnCancelFlag: set by 中断, cleared by BeginRun
  bool all_items = false;         // gintAllItems: すべての項目にする is checked
  bool count_records = false;  // Check_cnt: 処理中のレコード数をカウントする is checked
  std::u16string input_box_text;         // what Text_input_file, the file name box, shows
  std::filesystem::path program_folder;  // where outputs and fixed inputs live
  // The books' run: its HTML dictionaries, and which of the two books it writes.
  std::vector<std::u16string> dictionaries;
  bool write_epwing = true;
  bool write_stardict = true;
};

// How a run ended, for front ends that need it (exit status); the user is told through the frame.
// kDeclined: the user answered No to an optional step (mode 1's sort); what came before it is
// complete and in place, and the run ends there as completed.
enum class RunOutcome { kCompleted, kRefused, kCancelled, kFailed, kDeclined };

// What every frame shares (the form state, the cancel test, the log lines with their time) is
// here once; a frame supplies how it shows things and how it polls its events.
class RunFrame {
 public:
  explicit RunFrame(const Clock& clock = SystemClock()) : clock_(&clock) {}
  virtual ~RunFrame() = default;

  // Hourglass, bar 0..max shown, 中断 shown; the cancel flag cleared.
  void BeginRun(std::int64_t max) {
    state.cancel_requested = false;
    ShowRunBegun(max);
  }
  virtual void SetProgress(std::int64_t value) = 0;
  // Handles pending window events once. It is called per input line and per sort comparison,
  // so it is inline and nearly free: a frame whose events need a look only now and then sets a
  // poll interval, and PollEvents runs on every poll_interval-th call.
  void PumpEvents() {
    if (--pumps_until_poll_ == 0) {
      pumps_until_poll_ = poll_interval_;
      PollEvents();
    }
  }
  // The pumps left up to and with the one that polls: until then nothing can change the state.
  int PumpsUntilPoll() const { return pumps_until_poll_; }
  // The same as `calls` PumpEvents() in a row, for a loop that pumps a block at a time; `calls`
  // is at most PumpsUntilPoll(), so only the last of them can poll.
  void PumpEvents(int calls) {
    pumps_until_poll_ -= calls - 1;
    PumpEvents();
  }
  // Virtual only so that a recording frame can note each check.
  virtual bool IsCancelRequested() { return state.cancel_requested; }
  virtual void FinishRun() = 0;                 // bar filled and hidden, 実行 back
  virtual void AbortRun() = 0;                  // bar hidden, 実行 back, value untouched
  void LogStart(std::u16string_view message);   // "開始：" + time + message
  void LogFinish(std::u16string_view message);  // "終了：" + time + message
  void LogStop(std::u16string_view message);    // "中止：" + time + message, at an early end
  virtual void SetStatusText(std::u16string_view text) = 0;
  virtual void ShowMessage(std::u16string_view text) = 0;  // modal, OK
  virtual bool AskOkCancel(std::u16string_view text) = 0;  // modal, true for OK
  // A failure the user must act on (file, line and cause in the text): a message box in the
  // window, an error line in the command line.
  virtual void ReportFailure(std::u16string_view text) = 0;

  FormState& State() { return state; }
  const FormState& State() const { return state; }

 protected:
  virtual void ShowRunBegun(std::int64_t max) = 0;  // BeginRun's hourglass, bar and 中断
  virtual void ShowLogLine(std::u16string_view line) = 0;
  virtual void PollEvents() = 0;
  void set_poll_interval(int calls) { poll_interval_ = pumps_until_poll_ = calls; }
  const Clock& clock() const { return *clock_; }

  FormState state;

 private:
  const Clock* clock_;
  int poll_interval_ = 1;
  int pumps_until_poll_ = 1;
};

}  // namespace sorubex
