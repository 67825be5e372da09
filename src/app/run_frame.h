// The run frame: everything a conversion needs of the window, as a narrow interface so the
// conversions run the same under the window, the command line and the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sorubex {

// Form-level state of the main window. A conversion reads it at the points where it matters,
// never caching it: a click handled inside PumpEvents may change it.
struct FormState {
  std::int16_t gintOutType = 1;     // selected mode, 1 to 4
  std::u16string gstrInputFile;     // input of the next run (browse button, mode 1 hand-off)
  std::int16_t gblnCancelFlag = 0;  // -1 once 中断 was clicked, 0 from BeginRun
  std::int16_t gintAllItems = 0;    // 1 exactly while すべての項目にする is checked
  bool check_cnt = false;           // 処理中のレコード数をカウントする is checked
  std::u16string text_input_file;   // what the file name text box shows
  std::filesystem::path program_folder;  // where outputs and fixed inputs live
};

// How a run ended, for front ends that need it (exit status); the user is told through the frame.
enum class RunOutcome { kCompleted, kRefused, kCancelled, kFailed };

class RunFrame {
 public:
  virtual ~RunFrame() = default;

  virtual void BeginRun(std::int64_t max) = 0;  // hourglass, bar 0..max shown, 中断 shown, flag 0
  virtual void SetProgress(std::int64_t value) = 0;
  virtual void PumpEvents() = 0;         // handles pending window events once
  virtual bool IsCancelRequested() = 0;  // gblnCancelFlag == -1
  virtual void FinishRun() = 0;          // bar filled and hidden, 実行 back
  virtual void AbortRun() = 0;           // bar hidden, 実行 back, value untouched
  virtual void LogStart(std::u16string_view message) = 0;   // "開始：" + time + message
  virtual void LogFinish(std::u16string_view message) = 0;  // "終了：" + time + message
  virtual void SetStatusText(std::u16string_view text) = 0;
  virtual void ShowMessage(std::u16string_view text) = 0;  // modal, OK
  virtual bool AskOkCancel(std::u16string_view text) = 0;  // modal, true for OK
  // A failure the user must act on (file, line and cause in the text): a message box in the
  // window, an error line in the command line.
  virtual void ReportFailure(std::u16string_view text) = 0;

  virtual FormState& State() = 0;
};

}  // namespace sorubex
