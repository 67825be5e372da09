// Writes the program's icon, as the window draws it, to the .ico file the Windows executables
// carry (src/app/windows/sorubex.ico): `cmake --build build --target windows_icon`.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "app/gui_qt/app_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.ico\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QImage image = sorubex::AppIcon().pixmap(32, 32).toImage();
  return image.save(QString::fromLocal8Bit(argv[1]), "ICO") ? 0 : 1;
}
