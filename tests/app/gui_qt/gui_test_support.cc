/*
 * Backs the window tests with scripted prompts, file helpers and delayed input. FakePrompts notes
 * each call and takes its answers from the front of queues that the test fills. WhenReady polls
 * from a timer, which lets a test plan an action before it makes a call that blocks in an event
 * loop; ClickWhenShown is built on it.
 */
#include "gui_test_support.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <sstream>

#include "gui_tests.h"
#include "text/cp932.h"
#include "text/utf.h"

namespace sorubex::testing {

// A local static is built on the first call, so the registration objects of other source files can
// add to it in whatever order they are constructed.
std::vector<TestClassRun>& GuiTestClasses() {
  static std::vector<TestClassRun> classes;
  return classes;
}

void FakePrompts::ShowMessage(QWidget* owner, const QString& text) {
  messages << text;
  owners.push_back(owner);
  if (on_message) on_message();
}

bool FakePrompts::AskOkCancel(QWidget*, const QString& text) {
  questions << text;
  // The hook runs before the queue is read, so it can still add the answer.
  if (on_question) on_question();
  if (answers.empty()) return false;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

QStringList FakePrompts::ChooseDictionaryFiles(QWidget*, const QString& start_folder) {
  dialog_folders << start_folder;
  if (dictionaries.empty()) return {};
  QStringList chosen = dictionaries.front();
  dictionaries.pop_front();
  return chosen;
}

std::optional<QString> FakePrompts::ChooseInputFile(QWidget*, const QString& start_folder) {
  dialog_folders << start_folder;
  if (files.empty()) return std::nullopt;
  const QString file = files.front();
  files.pop_front();
  if (file.isEmpty()) return std::nullopt;
  return file;
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string FixtureBytes(std::string_view relative) {
  const std::string utf8 = ReadBytes(std::filesystem::path(SORUBEX_TEST_DATA) / relative);
  std::string crlf;
  for (char c : utf8) {
    // The fixture must have bare line feeds: LF becomes CR LF here, but CR LF would become CR CR
    // LF.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  std::string out;
  std::size_t bad = 0;
  if (!EncodeCp932(FromUtf8(crlf), out, bad)) return {};
  return out;
}

std::vector<std::filesystem::path> OpenFilesUnder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> open;
  std::error_code ec;
  // The links in /proc hold resolved paths, so the folder is resolved too before the prefixes are
  // compared.
  const std::filesystem::path root = std::filesystem::canonical(folder, ec);
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    std::error_code link_ec;
    const std::filesystem::path target = std::filesystem::read_symlink(fd.path(), link_ec);
    if (link_ec) continue;
    const std::string t = target.string();
    if (t.compare(0, root.string().size(), root.string()) == 0) open.push_back(target);
  }
  return open;
}

void ClickIndicator(QAbstractButton& button) {
  QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button.height() / 2));
}

void WhenReady(std::function<bool()> ready, std::function<void()> action, int timeout_ms) {
  auto* timer = new QTimer;
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, timer, [=] {
    if (ready()) {
      // Stopped before the action, which may run an event loop of its own where the timer would
      // fire again. deleteLater is used because this lambda belongs to the timer's own connection.
      timer->stop();
      timer->deleteLater();
      action();
    } else if (clock->elapsed() > timeout_ms) {
      // On timeout the action is dropped without a sign, so a test has to check that it ran.
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(1);
}

void ClickWhenShown(QAbstractButton& button, std::function<void()> then, int timeout_ms) {
  QAbstractButton* target = &button;
  WhenReady([target] { return target->isVisible(); },
            [target, then] {
              QTest::mouseClick(target, Qt::LeftButton);
              if (then) then();
            },
            timeout_ms);
}

}  // namespace sorubex::testing
