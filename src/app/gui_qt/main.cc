#include <QApplication>
#include <QDir>
#include <QLocale>
#include <filesystem>

#include "app/gui_qt/app_icon.h"
#include "app/gui_qt/main_window.h"
#include "app/gui_qt/prompts.h"
#include "app/gui_qt/translations.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("SORUBEX"));
  QApplication::setApplicationVersion(QString::fromLatin1(SORUBEX_VERSION));
  QApplication::setFont(sorubex::WindowFont());
  QApplication::setWindowIcon(sorubex::AppIcon());
  sorubex::LoadQtTranslations(app, QLocale::system());
  sorubex::ModalPrompts prompts;

  // The program's own folder holds its outputs and fixed inputs, wherever it was started from.
  const QString folder = QCoreApplication::applicationDirPath();
  QDir::setCurrent(folder);

  // No registry here: the About box's system information button says it is not available.
  sorubex::MainWindow window(std::filesystem::path(folder.toStdU16String()), prompts, nullptr);
  window.show();
  return QApplication::exec();
}
