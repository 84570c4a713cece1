// Qt's own texts (the buttons of message boxes, the file dialogs) in the
// user's language, from Qt's translations (Debian qt6-translations-l10n).
#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

namespace kanasoe {

// Installs Qt's translations for `locale` into the running application,
// which owns them. `folder` empty: where Qt keeps its translations. Null when
// none were found for the locale (English then stays), which is no error.
QTranslator* InstallQtTranslations(const QLocale& locale = QLocale(), const QString& folder = {});

// The language of Qt's own texts. The program speaks Japanese whatever the
// desktop's language, so Qt's buttons do too, unless `choice` (the variable
// KANASOE_QT_LANGUAGE) names another language ("en", "de_DE") or "system"
// for the desktop's own.
QLocale QtTextsLanguage(const QString& choice);
inline constexpr const char* kQtLanguageVariable = "KANASOE_QT_LANGUAGE";

}  // namespace kanasoe
