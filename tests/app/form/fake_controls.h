// Controls without a window: they keep what the form shows, record every call in order, answer
// the boxes and the file dialog from queues, and run scripted handlers inside the event pump.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/form/form_controls.h"

namespace sorubex {

class MainForm;

namespace testing {

class FakeControls : public FormControls {
 public:
  void ShowButton(FormButton button, bool shown) override;
  bool ButtonHasFocus(FormButton button) const override;
  void FocusButton(FormButton button) override;
  void ShowProgressBar(bool shown) override;
  void SetProgressRange(int max) override;
  void SetProgressValue(int value) override;
  void AppendLogLine(std::u16string_view line) override;
  void SetStatusPanel(std::u16string_view text) override;
  void SetInputFileText(std::u16string_view text) override;
  void SetInputFileEditable(bool editable) override;
  void SetPointer(Pointer pointer) override;
  void ShowMessage(std::u16string_view text) override;
  bool AskOkCancel(std::u16string_view text) override;
  std::optional<std::u16string> ChooseInputFile(std::u16string_view start_folder) override;
  std::vector<std::u16string> ChooseDictionaryFiles(std::u16string_view start_folder) override;
  void ShowAboutBox() override;
  void ProcessEvents() override;
  void CloseWindow() override;

  // Typing into the text box, as a window reports it.
  void Type(std::u16string_view text);

  // The window as it looks. The form sets it all up at its load.
  bool run_shown = false;
  bool cancel_shown = false;
  std::optional<FormButton> focus;
  bool bar_shown = true;
  int bar_max = -1;
  int bar_value = 0;
  std::vector<std::string> log;  // UTF-8
  std::string status;
  std::string input_text;
  bool input_editable = true;  // the box and 参照...
  Pointer pointer = Pointer::kDefault;
  bool closed = false;

  // Every call that changes what shows, in order: "Run shown", "Cancel hidden", "Bar shown",
  // "Range 100", "Value 40", "Log ...", "Status ...", "Input ...", "Input editable", "Input
  // read-only", "Hourglass", "Default pointer", "Message ...", "Ask ...", "Dialog <folder>",
  // "Dictionaries <folder>", "About", "Events", "Close".
  std::vector<std::string> calls;
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::vector<std::string> dialog_folders;          // where each file dialog opened
  std::deque<bool> answers;                         // Cancel once they run out
  std::deque<std::optional<std::u16string>> files;  // nothing, or none left: no choice
  // The dictionary dialog's answers: none, or none left, is a dialog closed without a choice.
  std::deque<std::vector<std::u16string>> dictionaries;
  int events = 0;  // ProcessEvents calls

  // What a handler does inside the Nth ProcessEvents (1-based), as a click would.
  std::function<void(int n)> on_events;
  std::function<void()> on_message;   // runs while the box would be up
  std::function<void()> on_question;  // the same for the question

  // The form the controls report to (typing, the box's echo of a set text, closing).
  MainForm* form = nullptr;
};

}  // namespace testing
}  // namespace sorubex
