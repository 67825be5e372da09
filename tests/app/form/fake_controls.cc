/*
 * Stands in for the main window in form tests. Each call from the form updates the visible state
 * and adds a line to one shared call list, so tests can check both the result and the order. Boxes
 * and file dialogs take their answers from queues, and scripted handlers run inside calls to
 * imitate a user acting meanwhile. When a form is attached, text changes and closing are passed
 * back to it.
 */
#include "fake_controls.h"

#include "app/form/main_form.h"
#include "text/utf.h"

namespace sorubex::testing {
namespace {

const char* Name(FormButton button) { return button == FormButton::kRun ? "Run" : "Cancel"; }

}  // namespace

// Hiding the focused button empties the focus, so a caller that wants to move it must ask
// ButtonHasFocus before hiding: afterwards the answer is false.
void FakeControls::ShowButton(FormButton button, bool shown) {
  (button == FormButton::kRun ? run_shown : cancel_shown) = shown;
  // A hidden button loses the focus, as in a window.
  if (!shown && focus == button) focus.reset();
  calls.push_back(std::string(Name(button)) + (shown ? " shown" : " hidden"));
}

bool FakeControls::ButtonHasFocus(FormButton button) const { return focus == button; }

void FakeControls::FocusButton(FormButton button) {
  focus = button;
  calls.push_back(std::string("Focus ") + Name(button));
}

void FakeControls::ShowProgressBar(bool shown) {
  bar_shown = shown;
  calls.push_back(shown ? "Bar shown" : "Bar hidden");
}

void FakeControls::SetProgressRange(int max) {
  bar_max = max;
  calls.push_back("Range " + std::to_string(max));
}

void FakeControls::SetProgressValue(int value) {
  bar_value = value;
  calls.push_back("Value " + std::to_string(value));
}

void FakeControls::AppendLogLine(std::u16string_view line) {
  log.push_back(ToUtf8(line));
  calls.push_back("Log " + log.back());
}

void FakeControls::SetStatusPanel(std::u16string_view text) {
  status = ToUtf8(text);
  calls.push_back("Status " + status);
}

void FakeControls::SetInputFileText(std::u16string_view text) {
  input_text = ToUtf8(text);
  calls.push_back("Input " + input_text);
  // The echo comes after the text is stored and recorded, so the form is re-entered while its own
  // call is still running.
  if (form != nullptr) form->OnInputFileEdited(text);  // a box reports its own changes too
}

void FakeControls::SetInputFileEditable(bool editable) {
  input_editable = editable;
  calls.push_back(editable ? "Input editable" : "Input read-only");
}

void FakeControls::SetPointer(Pointer to) {
  pointer = to;
  calls.push_back(to == Pointer::kHourglass ? "Hourglass" : "Default pointer");
}

void FakeControls::ShowMessage(std::u16string_view text) {
  messages.push_back(ToUtf8(text));
  calls.push_back("Message " + messages.back());
  if (on_message) on_message();
}

bool FakeControls::AskOkCancel(std::u16string_view text) {
  questions.push_back(ToUtf8(text));
  calls.push_back("Ask " + questions.back());
  // The handler runs before the queue is looked at, so it can still add the answer to this
  // question.
  if (on_question) on_question();
  if (answers.empty()) return false;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::u16string> FakeControls::ChooseInputFile(std::u16string_view start_folder) {
  dialog_folders.push_back(ToUtf8(start_folder));
  calls.push_back("Dialog " + dialog_folders.back());
  if (files.empty()) return std::nullopt;
  // A queued nullopt is used up like a file name and means one dialog closed without a choice.
  std::optional<std::u16string> file = files.front();
  files.pop_front();
  return file;
}

std::vector<std::u16string> FakeControls::ChooseDictionaryFiles(std::u16string_view start_folder) {
  dialog_folders.push_back(ToUtf8(start_folder));
  calls.push_back("Dictionaries " + dialog_folders.back());
  if (dictionaries.empty()) return {};
  std::vector<std::u16string> chosen = std::move(dictionaries.front());
  dictionaries.pop_front();
  return chosen;
}

void FakeControls::ShowAboutBox() { calls.push_back("About"); }

void FakeControls::ProcessEvents() {
  // Counted before the handler runs, so the first call passes 1.
  ++events;
  calls.push_back("Events");
  if (on_events) on_events(events);
}

void FakeControls::CloseWindow() {
  calls.push_back("Close");
  // An attached form can refuse, which leaves closed false although "Close" is recorded.
  closed = form == nullptr || form->QueryClose();
}

// Typing is the user's act, so it adds nothing to the call list.
void FakeControls::Type(std::u16string_view text) {
  if (!input_editable) return;  // a read-only box takes no typing
  input_text = ToUtf8(text);
  if (form != nullptr) form->OnInputFileEdited(text);
}

}  // namespace sorubex::testing
