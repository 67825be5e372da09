#include <QApplication>
#include <QDir>
#include <filesystem>
#include <memory>

#include "app/gui_qt/app_icon.h"
#include "app/gui_qt/main_window.h"
#include "app/gui_qt/prompts.h"
#include "app/gui_qt/sys_info.h"
#include "text/text_services.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("SORUBEX"));
  QApplication::setApplicationVersion(QString::fromLatin1(SORUBEX_VERSION));
  QApplication::setFont(sorubex::WindowFont());
  QApplication::setWindowIcon(sorubex::AppIcon());

  // The program's own folder holds its outputs and fixed inputs, wherever it was started from.
  const QString folder = QCoreApplication::applicationDirPath();
  QDir::setCurrent(folder);

  sorubex::ModalPrompts prompts;
  // A broken installation is told once, before a window that could not run anything opens.
  if (const auto error = sorubex::TextServicesError()) {
    prompts.ShowMessage(nullptr, QString::fromStdU16String(*error));
    return 1;
  }
  std::unique_ptr<sorubex::SystemTools> tools = sorubex::MakeSystemTools();
  sorubex::MainWindow window(std::filesystem::path(folder.toStdU16String()), prompts, tools.get());
  window.show();
  return QApplication::exec();
}
