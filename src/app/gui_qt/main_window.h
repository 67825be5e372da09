// The main window frmMain: choice of mode, input file, 実行/中断, the log list, the progress bar,
// the status bar, the menu; a run is the conversion of the chosen mode driven through the
// window's run frame.
#pragma once

#include <QMainWindow>
#include <filesystem>
#include <memory>

#include "app/gui_qt/prompts.h"
#include "app/gui_qt/window_frame.h"

class QCheckBox;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QTimer;

namespace sorubex {

class SystemTools;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `program_folder`: where the conversions write their outputs and find their fixed inputs.
  // `system_tools` may be null (no registry on this system); both it and `prompts` must outlive
  // the window.
  MainWindow(std::filesystem::path program_folder, Prompts& prompts, SystemTools* system_tools,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  WindowFrame& frame() { return *frame_; }
  FormState& state() { return frame_->State(); }
  bool in_run() const { return in_run_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls(QWidget& client);
  void BuildMenu();
  void BuildStatusBar();
  void CenterOnScreen();
  void UpdateClock();

  void OnBrowse();
  void OnRun();
  void OnCheckAll();
  void OnAbout();

  Prompts& prompts_;
  SystemTools* system_tools_;
  RunControls controls_;
  QLineEdit* text_input_file_ = nullptr;
  QLabel* date_panel_ = nullptr;
  QLabel* time_panel_ = nullptr;
  QTimer* clock_ = nullptr;
  std::unique_ptr<WindowFrame> frame_;
  QString dialog_file_name_;  // what the file dialog last reported; kept when it is cancelled
  bool in_run_ = false;
  bool quit_after_run_ = false;
};

// The font of the window's texts: the Japanese system's dialog font where it exists, a
// Japanese sans-serif font elsewhere.
QFont WindowFont();

}  // namespace sorubex
