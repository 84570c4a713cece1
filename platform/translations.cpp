/*
 * Turns a language choice into a locale, and loads a locale's Qt catalogue into a translator
 * parented to the application object, which must therefore exist first.
 */
#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kanasoe {

QTranslator* InstallQtTranslations(const QLocale& locale, const QString& folder) {
  const QString dir = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  // "qt_ja" gathers qtbase and the other modules' catalogues.
  auto* translator = new QTranslator(QCoreApplication::instance());
  // Tries the more specific name first: for de_DE, qt_de_DE.qm before qt_de.qm.
  if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), dir)) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

QLocale QtTextsLanguage(const QString& choice) {
  if (choice.isEmpty()) return QLocale(QLocale::Japanese, QLocale::Japan);
  if (choice.compare(QStringLiteral("system"), Qt::CaseInsensitive) == 0) return QLocale::system();
  // A name Qt cannot parse gives the C locale, not Japanese.
  return QLocale(choice);
}

}  // namespace kanasoe
