// What the form needs of a window: its controls, its modal boxes and its event loop. A window
// toolkit implements this once (the Qt window, the Win32 window); everything the window does
// with them is the form's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorubex {

// The caption of the main window and of every box it shows.
inline constexpr std::u16string_view kAppTitle = u"SORUBEX";

// The two buttons a run swaps: exactly one of them is shown.
enum class FormButton {
  kRun,     // 実行
  kCancel,  // 中断
};

enum class Pointer { kDefault, kHourglass };

class FormControls {
 public:
  virtual ~FormControls() = default;

  virtual void ShowButton(FormButton button, bool shown) = 0;
  virtual bool ButtonHasFocus(FormButton button) const = 0;
  virtual void FocusButton(FormButton button) = 0;

  // The progress bar, always from 0. The form gives a range of at least 1 and a value within it.
  virtual void ShowProgressBar(bool shown) = 0;
  virtual void SetProgressRange(int max) = 0;
  virtual void SetProgressValue(int value) = 0;

  // The log list: appends a line and keeps the last line in view.
  virtual void AppendLogLine(std::u16string_view line) = 0;
  // The status bar's first panel.
  virtual void SetStatusPanel(std::u16string_view text) = 0;
  // What the input file box shows. The window reports every change of it, this one included, to
  // MainForm::OnInputFileEdited.
  virtual void SetInputFileText(std::u16string_view text) = 0;
  // Whether the user can change the input file: the box editable and 参照... enabled. A mode that
  // reads a fixed file shows it there, read-only.
  virtual void SetInputFileEditable(bool editable) = 0;

  // The mouse pointer over the whole screen.
  virtual void SetPointer(Pointer pointer) = 0;

  // Modal boxes owned by the main window, captioned "SORUBEX", no icon; they return when
  // closed. AskOkCancel: true for OK, false for Cancel or a box closed otherwise.
  virtual void ShowMessage(std::u16string_view text) = 0;
  virtual bool AskOkCancel(std::u16string_view text) = 0;
  // The file-open dialog, opened in `start_folder` (empty: where the system opens it). The
  // chosen file, or nothing when it was closed without a choice.
  virtual std::optional<std::u16string> ChooseInputFile(std::u16string_view start_folder) = 0;
  // The same dialog for HTML dictionaries (.htm), several at once: the chosen files in the
  // order the dialog gives them, none when it was closed without a choice.
  virtual std::vector<std::u16string> ChooseDictionaryFiles(std::u16string_view start_folder) = 0;
  // The About box, modal over the main window; returns when it is closed.
  virtual void ShowAboutBox() = 0;

  // Runs the handlers of the window's pending events once, then returns.
  virtual void ProcessEvents() = 0;
  // Closes the main window. The window asks MainForm::QueryClose first, as for any close.
  virtual void CloseWindow() = 0;
};

}  // namespace sorubex
