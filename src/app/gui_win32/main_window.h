// The main window on the platform's own controls: the controls of the form's table, laid
// out at the monitor's dpi, wired to the handlers of the form, which does everything else.
#pragma once

#include <windows.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/form/main_form.h"
#include "app/form/window_layout.h"
#include "app/gui_win32/app_icon.h"
#include "app/gui_win32/fonts.h"

namespace sorubex {

class Prompts;
class SystemTools;
class WindowControls;

// The menu's command ids.
inline constexpr int kMenuExitId = 200;   // 終了(&X)
inline constexpr int kMenuAboutId = 201;  // ﾊﾞｰｼﾞｮﾝ情報(&A)
// The item of a conversion without an option button (辞書ビューア用に変換): this plus its number.
inline constexpr int kMenuConversionIds = 300;

class MainWindow {
 public:
  // `program_folder`: where the conversions write their outputs and find their fixed inputs.
  // `tools` may be null (no registry); both it and `prompts` must outlive the window.
  MainWindow(std::filesystem::path program_folder, Prompts& prompts, SystemTools* tools);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Centred on its monitor's work area, shown, the focus on the first control.
  void Show(int show_command = SW_SHOWNORMAL);

  HWND hwnd() const { return window_; }
  HWND control(MainControl id) const { return controls_[static_cast<std::size_t>(id)]; }
  HWND status_bar() const { return status_bar_; }
  UINT dpi() const { return dpi_; }
  bool hourglass() const;
  HFONT dialog_font() const { return dialog_font_.get(); }

  FormFrame& frame() { return form_->frame(); }
  FormState& state() { return form_->state(); }
  bool in_run() const { return form_->in_run(); }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Command(int id, int code, HWND from);
  void Clicked(MainControl id);

  void CreateControls();
  void CreateMenuBar();
  void CreateStatusBar();
  void LayOut(UINT dpi);
  void FitOptionCaptions();
  void LayOutStatusPanels();
  void UpdateClock();
  void SelectMode(Mode mode);
  void MarkDefaultButton(HWND button, bool is_default);
  LRESULT DefaultButtonId() const;
  void Activated(bool active);

  HWND window_ = nullptr;
  std::vector<HWND> controls_;
  HWND status_bar_ = nullptr;
  HWND last_focus_ = nullptr;  // the control that had the focus when the window lost it
  UINT dpi_ = 96;
  int status_bar_height_ = 0;
  Font dialog_font_;
  Font title_font_;
  Font options_font_;  // the dialog font, or smaller where a caption would not fit
  Icon big_icon_;
  Icon small_icon_;
  std::wstring date_text_;
  std::wstring time_text_;
  // The form goes first: its frame still sets the pointer back through the controls.
  std::unique_ptr<WindowControls> window_controls_;
  std::unique_ptr<MainForm> form_;
};

// The date and time panels: the system's short date and long time formats.
std::wstring DatePanelText(const SYSTEMTIME& time);
std::wstring TimePanelText(const SYSTEMTIME& time);

}  // namespace sorubex
