// sorubex-gui [DIR] or sorubex-gui -C DIR: the window, its outputs in DIR (created when missing)
// or in the folder of the executable.
#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/form/program_folder.h"
#include "app/gui_qt/app_icon.h"
#include "app/gui_qt/main_window.h"
#include "app/gui_qt/prompts.h"
#include "app/gui_qt/qt_text.h"
#include "app/gui_qt/translations.h"
#include "text/text_services.h"

namespace {

constexpr int kExitUsage = 2;

std::filesystem::path Home() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? std::filesystem::path(home) : std::filesystem::path();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("SORUBEX"));
  QApplication::setApplicationVersion(QString::fromLatin1(SORUBEX_VERSION));
  QApplication::setFont(sorubex::WindowFont());
  QApplication::setWindowIcon(sorubex::AppIcon());
  sorubex::LoadQtTranslations(app, QLocale::system());
  sorubex::ModalPrompts prompts;

  // A broken installation is told once, before a window that could not run anything opens.
  if (const auto error = sorubex::TextServicesError()) {
    prompts.ShowMessage(nullptr, QString::fromStdU16String(*error));
    return 1;
  }

  // Qt has taken its own options out of the arguments by now.
  std::vector<std::u16string> arguments;
  const QStringList given = QCoreApplication::arguments();
  for (qsizetype i = 1; i < given.size(); ++i) arguments.push_back(given[i].toStdU16String());
  const sorubex::ProgramFolder folder = sorubex::EnterProgramFolder(
      sorubex::ParseWindowArguments(arguments, Home()),
      std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String()));
  if (!folder.error.empty()) {
    // Also for a start from a terminal, where the box may be behind it.
    std::fprintf(stderr, "sorubex-gui: %s\n",
                 sorubex::ToQString(folder.error).toUtf8().constData());
    prompts.ShowMessage(nullptr, sorubex::ToQString(folder.error));
    return kExitUsage;
  }

  // No registry here: the About box's system information button says it is not available.
  sorubex::MainWindow window(folder.folder, prompts, nullptr);
  window.show();
  return QApplication::exec();
}
