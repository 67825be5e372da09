// Qt's own texts (the file dialog, the OK and Cancel of the boxes) in the system's language
// where the system speaks Japanese.
#pragma once

class QCoreApplication;
class QLocale;
class QTranslator;

namespace sorubex {

// Installs Qt's Japanese translations into `app` when `locale` is Japanese and they are
// installed (Debian: qt6-translations-l10n). Returns the translator, owned by `app`, or null.
QTranslator* LoadQtTranslations(QCoreApplication& app, const QLocale& locale);

}  // namespace sorubex
