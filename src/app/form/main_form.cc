#include "app/form/main_form.h"

#include <exception>

#include "app/modes.h"
#include "mydic/my_dic.h"
#include "run/frame_texts.h"

namespace sorubex {
namespace {

// The folder the file dialog opens in: that of the file chosen last, or the system's choice.
std::u16string FolderOf(std::u16string_view file) {
  if (file.empty()) return {};
  return std::filesystem::path(file).parent_path().u16string();
}

}  // namespace

std::optional<std::filesystem::path> FixedInputOf(Mode mode,
                                                  const std::filesystem::path& program_folder) {
  if (mode == Mode::kMyDic) return program_folder / kMyDicInput;
  return std::nullopt;
}

MainForm::MainForm(FormControls& controls, std::filesystem::path program_folder, const Clock& clock)
    : controls_(controls), frame_(controls, clock) {
  FormState& form = state();
  form.mode = Mode::kDiText;
  form.program_folder = std::move(program_folder);
  controls_.ShowProgressBar(false);
  controls_.ShowButton(FormButton::kCancel, false);
  controls_.ShowButton(FormButton::kRun, true);
  controls_.SetStatusPanel(kRestingStatus);
}

void MainForm::OnModeOption(Mode mode) {
  state().mode = mode;
  const std::optional<std::filesystem::path> fixed = FixedInputOf(mode, state().program_folder);
  if (fixed) {
    ShowFixedInput(true);
    controls_.SetInputFileText(fixed->u16string());
  } else if (fixed_input_shown_) {
    ShowFixedInput(false);
    controls_.SetInputFileText(state().input_box_text);
  }
}

void MainForm::ShowFixedInput(bool shown) {
  if (shown == fixed_input_shown_) return;
  fixed_input_shown_ = shown;
  controls_.SetInputFileEditable(!shown);
}

void MainForm::OnAllItemsClicked() {
  FormState& form = state();
  form.all_items = !form.all_items;
}

void MainForm::OnCountClicked(bool checked) { state().count_records = checked; }

void MainForm::OnInputFileEdited(std::u16string_view text) {
  // The file a run takes is the one on screen; mode 1's hand-off reads the box as well. The
  // fixed file shown for mode 4 is neither: the user's text waits to come back.
  if (fixed_input_shown_) return;
  FormState& form = state();
  form.input_box_text.assign(text);
  form.input_file.assign(text);
}

void MainForm::OnBrowse() {
  if (fixed_input_shown_) return;  // 参照... is disabled; a click queued before that is dropped
  if (std::optional<std::u16string> chosen = controls_.ChooseInputFile(FolderOf(dialog_file_name_)))
    dialog_file_name_ = std::move(*chosen);
  ShowInputFile(dialog_file_name_);
  state().input_file = state().input_box_text;
}

void MainForm::ShowInputFile(std::u16string_view text) {
  state().input_box_text.assign(text);
  controls_.SetInputFileText(text);
}

void MainForm::OnRun() {
  if (in_run_) return;  // 実行 is hidden during a run; a click queued before that is dropped
  // 実行 runs what an option button selects; the book has its menu item.
  const ModeRow* row = FindMode(state().mode);
  if (row == nullptr || !row->option_button) return;
  Run(row->convert);
}

void MainForm::OnMenuConversion(Mode mode) {
  if (in_run_) return;  // one run at a time; the menu stays open to the user during one
  const ModeRow* row = FindMode(mode);
  if (row == nullptr || row->option_button) return;
  std::vector<std::u16string> chosen =
      controls_.ChooseDictionaryFiles(state().program_folder.u16string());
  if (chosen.empty()) return;
  state().dictionaries = std::move(chosen);
  Run(row->convert);
}

void MainForm::Run(Conversion convert) {
  in_run_ = true;
  try {
    convert(frame_, files_);
  } catch (const std::exception&) {
    if (frame_.running()) frame_.AbortRun();
    frame_.LogStop(kLogFailedMessage);
    frame_.ReportFailure(kRunBrokeMessage);
    frame_.SetStatusText(kRestingStatus);
  }
  in_run_ = false;
  if (quit_after_run_) {
    quit_after_run_ = false;
    controls_.CloseWindow();
  }
}

void MainForm::OnCancel() { state().cancel_requested = true; }

void MainForm::OnAbout() { controls_.ShowAboutBox(); }

bool MainForm::QueryClose() {
  if (!in_run_) return true;  // every other window of the program is modal to this one
  quit_after_run_ = true;
  frame_.RequestQuit();
  return false;
}

}  // namespace sorubex
