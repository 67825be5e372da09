// The main window in Qt: its widgets, laid out as the window is drawn, wired to the
// handlers of the form, which does everything else.
#pragma once

#include <QMainWindow>
#include <filesystem>
#include <memory>

#include "app/form/main_form.h"
#include "app/gui_qt/window_controls.h"

class QCloseEvent;
class QLabel;
class QTimer;

namespace sorubex {

class Prompts;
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

  MainForm& form() { return *form_; }
  FormFrame& frame() { return form_->frame(); }
  FormState& state() { return form_->state(); }
  bool in_run() const { return form_->in_run(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls(QWidget& client);
  void BuildMenu();
  void BuildStatusBar();
  void CenterOnScreen();
  void UpdateClock();

  Widgets widgets_;
  QLabel* date_panel_ = nullptr;
  QLabel* time_panel_ = nullptr;
  QTimer* clock_ = nullptr;
  // The form goes first: its frame still sets the pointer back through the controls.
  std::unique_ptr<WindowControls> controls_;
  std::unique_ptr<MainForm> form_;
};

// The font of the window's texts: the Japanese system's dialog font where it exists, a
// Japanese sans-serif font elsewhere.
QFont WindowFont();

}  // namespace sorubex
