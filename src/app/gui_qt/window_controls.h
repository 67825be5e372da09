// The Qt widgets of the main window as the form sees them.
#pragma once

#include "app/form/form_controls.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QWidget;

namespace sorubex {

class Prompts;
class SystemTools;

// The widgets belong to the window; this only reaches them.
struct Widgets {
  QWidget* window = nullptr;  // owns the boxes; closed by CloseWindow
  QProgressBar* progress = nullptr;
  QPushButton* run_button = nullptr;     // 実行
  QPushButton* cancel_button = nullptr;  // 中断
  QListWidget* log = nullptr;
  QLabel* status = nullptr;  // the status bar's first panel
  QLineEdit* input_file = nullptr;
  QPushButton* browse_button = nullptr;  // 参照...
};

class WindowControls : public FormControls {
 public:
  // `tools` may be null (no registry); it and `prompts` must outlive the controls.
  WindowControls(Widgets widgets, Prompts& prompts, SystemTools* tools);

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

 private:
  QPushButton* ButtonOf(FormButton button) const;

  Widgets widgets_;
  Prompts& prompts_;
  SystemTools* tools_;
};

}  // namespace sorubex
