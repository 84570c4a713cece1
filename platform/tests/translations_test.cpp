#include "platform/translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTranslator>
#include <memory>

namespace kanasoe {
namespace {

// The source text itself comes back when no installed translator has an entry for it.
QString YesButton() { return QCoreApplication::translate("QPlatformTheme", "&Yes"); }

// Removed again at the end of the test: other tests read English texts.
struct Installed {
  QTranslator* translator;
  ~Installed() {
    if (!translator) return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
};

TEST(QtTranslations, AJapaneseDesktopGetsJapaneseButtonsAndFileDialogs) {
  // Without this, a translator left behind by another test could make the later checks pass.
  ASSERT_EQ(YesButton(), QStringLiteral("&Yes"));
  const Installed installed{InstallQtTranslations(QLocale(QLocale::Japanese, QLocale::Japan))};
  ASSERT_NE(installed.translator, nullptr)
      << "Qt's translations are missing: install qt6-translations-l10n";
  EXPECT_TRUE(YesButton().contains(QStringLiteral("はい"))) << YesButton().toStdString();
  EXPECT_TRUE(QCoreApplication::translate("QPlatformTheme", "&No").contains(QStringLiteral("いいえ")));
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Open"));
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As"));
}

TEST(QtTranslations, JapaneseWhateverTheDesktopUnlessChosenOtherwise) {
  const struct {
    const char* choice;
    QLocale::Language language;
  } cases[] = {{"", QLocale::Japanese}, {"en", QLocale::English}, {"de_DE", QLocale::German},
               {"system", QLocale::system().language()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    EXPECT_EQ(QtTextsLanguage(QString::fromLatin1(c.choice)).language(), c.language);
  }
  // The default gets Japanese buttons even where the desktop speaks English.
  const Installed installed{InstallQtTranslations(QtTextsLanguage({}))};
  ASSERT_NE(installed.translator, nullptr);
  EXPECT_TRUE(QCoreApplication::translate("QPlatformTheme", "Cancel").contains(QStringLiteral("キャンセル")));
}

TEST(QtTranslations, NoCatalogueKeepsEnglish) {
  // An empty folder makes the load fail whatever catalogues the machine has.
  QTemporaryDir empty;
  const Installed installed{
      InstallQtTranslations(QLocale(QLocale::Japanese, QLocale::Japan), empty.path())};
  EXPECT_EQ(installed.translator, nullptr);
  EXPECT_EQ(YesButton(), QStringLiteral("&Yes"));
}

}  // namespace
}  // namespace kanasoe
