/*
 * Loads Qt's Japanese texts and installs them only if the file was found.
 */
#include "app/gui_qt/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace sorubex {

QTranslator* LoadQtTranslations(QCoreApplication& app, const QLocale& locale) {
  if (locale.language() != QLocale::Japanese) return nullptr;
  auto* translator = new QTranslator(&app);  // owned by the application, as Qt children are
  // The search falls back to shorter names, so a qtbase_ja file also serves the locale ja_JP.
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

}  // namespace sorubex
