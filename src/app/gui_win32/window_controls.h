// The Win32 controls of the main window as the form sees them.
#pragma once

#include <windows.h>

#include "app/form/form_controls.h"

namespace sorubex {

class Prompts;
class SystemTools;

// The controls belong to the window; this only reaches them.
struct WindowHandles {
  HWND window = nullptr;  // owns the boxes; closed by CloseWindow
  HWND progress = nullptr;
  HWND run_button = nullptr;     // 実行
  HWND cancel_button = nullptr;  // 中断
  HWND log = nullptr;
  HWND status_bar = nullptr;  // its first panel is the status text
  HWND input_file = nullptr;
  HWND browse_button = nullptr;  // 参照...
};

class WindowControls : public FormControls {
 public:
  // `tools` may be null (no registry); it and `prompts` must outlive the controls.
  WindowControls(WindowHandles handles, Prompts& prompts, SystemTools* tools);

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

  // The hourglass is up: the window answers WM_SETCURSOR with it, over every control.
  bool hourglass() const { return hourglass_; }

 private:
  HWND ButtonOf(FormButton button) const;

  WindowHandles handles_;
  Prompts& prompts_;
  SystemTools* tools_;
  bool hourglass_ = false;
};

}  // namespace sorubex
