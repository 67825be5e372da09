/*
 * Carries out the form's requests on the window's widgets, turning its UTF-16 text into QString on
 * the way in and chosen file names back on the way out. Boxes and file dialogs go through Prompts
 * with the window as owner. The widget pointers are used without a null check, so they must be set
 * before the first call that uses them.
 */
#include "app/gui_qt/window_controls.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>

#include "app/gui_qt/about_box.h"
#include "app/gui_qt/prompts.h"
#include "app/gui_qt/qt_text.h"

namespace sorubex {

WindowControls::WindowControls(Widgets widgets, Prompts& prompts, SystemTools* tools)
    : widgets_(widgets), prompts_(prompts), tools_(tools) {}

QPushButton* WindowControls::ButtonOf(FormButton button) const {
  // A value other than kRun selects the cancel button.
  return button == FormButton::kRun ? widgets_.run_button : widgets_.cancel_button;
}

void WindowControls::ShowButton(FormButton button, bool shown) {
  ButtonOf(button)->setVisible(shown);
}

bool WindowControls::ButtonHasFocus(FormButton button) const {
  return ButtonOf(button)->hasFocus();
}

void WindowControls::FocusButton(FormButton button) { ButtonOf(button)->setFocus(); }

void WindowControls::ShowProgressBar(bool shown) { widgets_.progress->setVisible(shown); }

void WindowControls::SetProgressRange(int max) { widgets_.progress->setRange(0, max); }

// QProgressBar ignores a value outside its range, so the range has to be set first.
void WindowControls::SetProgressValue(int value) { widgets_.progress->setValue(value); }

void WindowControls::AppendLogLine(std::u16string_view line) {
  widgets_.log->addItem(ToQString(line));
  widgets_.log->scrollToBottom();
}

void WindowControls::SetStatusPanel(std::u16string_view text) {
  widgets_.status->setText(ToQString(text));
}

void WindowControls::SetInputFileText(std::u16string_view text) {
  widgets_.input_file->setText(ToQString(text));
}

// A read-only box takes the window's ground, as a read-only box of Windows does, so that it does
// not look like one to type into.
void WindowControls::SetInputFileEditable(bool editable) {
  QLineEdit& box = *widgets_.input_file;
  box.setReadOnly(!editable);
  // A palette with no role set gives the box back the window's own.
  QPalette ground;
  // Setting Base alone leaves the other colours to be inherited.
  if (!editable) ground.setColor(QPalette::Base, box.palette().color(QPalette::Window));
  box.setPalette(ground);
  widgets_.browse_button->setEnabled(editable);
}

// The form pairs every hourglass with a default pointer.
void WindowControls::SetPointer(Pointer pointer) {
  // Qt keeps override cursors on a stack: two hourglasses followed by one default pointer would
  // still show the wait cursor.
  if (pointer == Pointer::kHourglass) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

void WindowControls::ShowMessage(std::u16string_view text) {
  prompts_.ShowMessage(widgets_.window, ToQString(text));
}

bool WindowControls::AskOkCancel(std::u16string_view text) {
  return prompts_.AskOkCancel(widgets_.window, ToQString(text));
}

std::optional<std::u16string> WindowControls::ChooseInputFile(std::u16string_view start_folder) {
  std::optional<QString> chosen =
      prompts_.ChooseInputFile(widgets_.window, ToQString(start_folder));
  // A dialog closed without a choice stays distinct from an empty name.
  if (!chosen) return std::nullopt;
  return FromQString(*chosen);
}

std::vector<std::u16string> WindowControls::ChooseDictionaryFiles(
    std::u16string_view start_folder) {
  std::vector<std::u16string> files;
  for (const QString& file :
       prompts_.ChooseDictionaryFiles(widgets_.window, ToQString(start_folder))) {
    files.push_back(FromQString(file));
  }
  return files;
}

void WindowControls::ShowAboutBox() {
  // exec runs its own event loop and returns once the box is closed, so the box can live on the
  // stack.
  AboutBox about(prompts_, tools_, widgets_.window);
  about.exec();
}

// Handlers of the window can run inside this call, so the form may be entered again before it
// returns.
void WindowControls::ProcessEvents() { QCoreApplication::processEvents(); }

// close() sends a close event, which the window's closeEvent handles before the window goes.
void WindowControls::CloseWindow() { widgets_.window->close(); }

}  // namespace sorubex
