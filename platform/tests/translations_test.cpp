/*
 * Installs Qt's catalogue into the running application and looks up some of Qt's own texts through
 * QCoreApplication::translate. An installed translator affects the whole process, so each test
 * holds it in an Installed, whose destructor also runs when a failed ASSERT leaves the test early.
 */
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
