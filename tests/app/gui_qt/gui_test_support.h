// What the window tests share: prompts that answer at once, fixtures in CP932, the files a
// process still holds open.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/gui_qt/prompts.h"

class QAbstractButton;
class QWidget;

namespace sorubex::testing {

// Records every box instead of showing it; answers the question and the file dialog from queues.
class FakePrompts : public Prompts {
 public:
  void ShowMessage(QWidget* owner, const QString& text) override;
  bool AskOkCancel(QWidget* owner, const QString& text) override;
  std::optional<QString> ChooseInputFile(QWidget* owner, const QString& start_folder) override;
  QStringList ChooseDictionaryFiles(QWidget* owner, const QString& start_folder) override;

  QStringList messages;
  std::vector<QWidget*> owners;  // the owner of each message box
  QStringList questions;
  std::deque<bool> answers;              // Cancel once they run out
  std::deque<QString> files;             // an empty name, or none left: closed without a choice
  QStringList dialog_folders;            // where each file dialog opened
  std::deque<QStringList> dictionaries;  // the dictionary dialog's answers; none left: closed
  std::function<void()> on_message;      // runs while the box would be up
  std::function<void()> on_question;     // the same for the question
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

// A readable fixture of tests/data (UTF-8, LF) as the program sees it: CP932, CR LF.
std::string FixtureBytes(std::string_view relative);

// Files of this process that are open now (Linux: /proc/self/fd), to show that a run closed its
// files; empty where that cannot be seen.
std::vector<std::filesystem::path> OpenFilesUnder(const std::filesystem::path& folder);

// Clicks a check box or option button on its indicator, which is inside its click area whatever
// the caption's length.
void ClickIndicator(QAbstractButton& button);

// Clicks `button` from inside the running event loop as soon as it shows; gives up after
// `timeout_ms`. `then` runs after the click.
void ClickWhenShown(QAbstractButton& button, std::function<void()> then = {},
                    int timeout_ms = 20000);
// Runs `action` from inside the running event loop as soon as `ready` holds.
void WhenReady(std::function<bool()> ready, std::function<void()> action, int timeout_ms = 20000);

}  // namespace sorubex::testing
