// The modal windows the main window opens for the user: message boxes, the OK/Cancel question
// and the file-open dialog. The window only talks to them through this interface, so that tests
// answer them without a modal window ever blocking.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace sorubex {

inline constexpr char16_t kAppTitle[] = u"SORUBEX";

class Prompts {
 public:
  virtual ~Prompts() = default;
  // A modal box captioned "SORUBEX", no icon, an OK button; returns when it is closed.
  virtual void ShowMessage(QWidget* owner, const QString& text) = 0;
  // The same box with OK and Cancel; true for OK, false for Cancel or when closed otherwise.
  virtual bool AskOkCancel(QWidget* owner, const QString& text) = 0;
  // The file-open dialog; the chosen file, or nothing when it was closed without a choice.
  virtual std::optional<QString> ChooseInputFile(QWidget* owner) = 0;
};

// The real modal windows.
class ModalPrompts : public Prompts {
 public:
  void ShowMessage(QWidget* owner, const QString& text) override;
  bool AskOkCancel(QWidget* owner, const QString& text) override;
  std::optional<QString> ChooseInputFile(QWidget* owner) override;
};

// A message's lines may be joined by CR LF or a lone CR; a Qt label breaks lines at LF only.
QString WithLineFeeds(const QString& text);

}  // namespace sorubex
