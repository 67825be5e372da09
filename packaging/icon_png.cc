// Writes the program's icon as PNG files for the freedesktop icon theme, at build time:
//   sorubex_icon_png FOLDER SIZE...  ->  FOLDER/SIZExSIZE/apps/sorubex.png
#include <QDir>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "app/gui_qt/app_icon.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: sorubex_icon_png FOLDER SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0) {
      std::fprintf(stderr, "sorubex_icon_png: not a size: %s\n", argv[i]);
      return 2;
    }
    const QString folder =
        QString::fromLocal8Bit(argv[1]) + QStringLiteral("/%1x%1/apps").arg(size);
    const QString file = folder + QStringLiteral("/sorubex.png");
    if (!QDir().mkpath(folder) || !sorubex::AppIconImage(size).save(file, "PNG")) {
      std::fprintf(stderr, "sorubex_icon_png: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
