// The modal windows the main window opens for the user: message boxes, the OK/Cancel question
// and the file-open dialog. The window only talks to them through this interface, so that tests
// answer them without a modal window ever blocking.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QFileDialog;
class QWidget;

namespace sorubex {

class Prompts {
 public:
  virtual ~Prompts() = default;
  // A modal box captioned "SORUBEX", no icon, an OK button; returns when it is closed.
  virtual void ShowMessage(QWidget* owner, const QString& text) = 0;
  // The same box with OK and Cancel; true for OK, false for Cancel or when closed otherwise.
  virtual bool AskOkCancel(QWidget* owner, const QString& text) = 0;
  // The file-open dialog in `start_folder` (empty: the current folder); the chosen file, or
  // nothing when it was closed without a choice.
  virtual std::optional<QString> ChooseInputFile(QWidget* owner, const QString& start_folder) = 0;
  // The same dialog for HTML dictionaries, several at once; none when closed without a choice.
  virtual QStringList ChooseDictionaryFiles(QWidget* owner, const QString& start_folder) = 0;
};

// The real modal windows.
class ModalPrompts : public Prompts {
 public:
  void ShowMessage(QWidget* owner, const QString& text) override;
  bool AskOkCancel(QWidget* owner, const QString& text) override;
  std::optional<QString> ChooseInputFile(QWidget* owner, const QString& start_folder) override;
  QStringList ChooseDictionaryFiles(QWidget* owner, const QString& start_folder) override;
};

// A message's lines may be joined by CR LF or a lone CR; a Qt label breaks lines at LF only.
QString WithLineFeeds(const QString& text);

// The file dialog as 参照... opens it: no title and no filter, in `start_folder`, in the detail
// view with columns wide enough for their texts. Once it is shown, FitFileDialog widens it so
// that all the columns show.
void SetUpFileDialog(QFileDialog& dialog, const QString& start_folder);
void FitFileDialog(QFileDialog& dialog);
// Places a shown dialog over its owner window but wholly within the screen's available area
// (moved in from the edges, shortened when the screen is too short), as on a 1366 x 768 laptop.
void KeepOnScreen(QWidget& dialog);

}  // namespace sorubex
