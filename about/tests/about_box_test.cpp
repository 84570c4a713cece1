// The About box offscreen: its texts and places, the link's colours, and
// the link's failure reported through the dialog seam.
#include "about/about_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include "about/bevel_label.h"
#include "base/tests/test_files.h"
#include "platform/folders.h"
#include "platform/tests/scripted_dialogs.h"

namespace kanasoe {
namespace {

// Each test gets a new dialog whose opener is replaced by one that records the address and answers
// with browserWorks, so no browser is started. Since browserWorks begins false, a click fails and
// leaves a message in `dialogs` unless the test sets it.
class AboutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm2>(dialogs);
    form->OpenUrl = [this](const QUrl& url) {
      opened.push_back(url);
      return browserWorks;
    };
    url = form->findChild<QLabel*>(QStringLiteral("LblURL"));
    notice = form->findChild<TBevelLabel*>(QStringLiteral("BevelLabel1"));
    // A fatal failure in SetUp keeps the test body from running, so the tests may use both
    // pointers unchecked.
    ASSERT_TRUE(url && notice);
  }
  QColor LinkColour() const { return url->palette().color(QPalette::WindowText); }

  // Declared before `form` and so destroyed after it: the dialog holds a reference to it.
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm2> form;
  std::vector<QUrl> opened;
  bool browserWorks = false;
  QLabel* url = nullptr;
  TBevelLabel* notice = nullptr;
};

TEST_F(AboutTest, ShowsTheProgramsFacts) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("かなそえについて"));
  EXPECT_EQ(form->size(), QSize(370, 216));
  EXPECT_EQ(form->minimumSize(), form->maximumSize());  // fixed
  EXPECT_EQ(form->palette().color(QPalette::Window), QColor(128, 128, 0));
  auto* version = form->findChild<QLabel*>(QStringLiteral("Label1"));
  // The trailing space is part of the caption, and three numbers are required, so an empty version
  // fails.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Ver \\d+\\.\\d+\\.\\d+ $"))
                  .match(version->text()).hasMatch()) << version->text().toStdString();
  EXPECT_EQ(version->pos(), QPoint(216, 79));
  EXPECT_EQ(notice->text(), QStringLiteral("© 2026 朝凪舎"));
  EXPECT_EQ(notice->FontColor(), QColor(255, 0, 255));
  EXPECT_EQ(notice->ShadowColor(), QColor(128, 0, 0));
  EXPECT_EQ(notice->HighLightColor(), QColor(255, 255, 255));
  EXPECT_EQ(notice->pos(), QPoint(67, 140));
  EXPECT_FALSE(url->text().contains(QStringLiteral("example.org")));  // no placeholder
  EXPECT_EQ(LinkColour(), QColor(Qt::white));
}

// Goes through UTF-16, so that a path with letters outside ASCII comes out whole.
QString Q(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

void Touch(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  test::WriteBytes(file, "manual");
}

// The files are added from the weaker place to the stronger and none is removed, so each step
// shows that the new place wins over what was chosen before. The address is tried first, before
// any manual is made.
TEST(AboutLink, IsTheBuildsAddressElseTheManualTheHelpCommandShows) {
  test::TempDir dir;
  const QString site = QStringLiteral("https://kanasoe.example/");
  const AboutLink web = ChooseAboutLink(site, Q(dir / "bin"));
  EXPECT_EQ(web.Caption, site);
  EXPECT_EQ(web.Target, QUrl(site));
  EXPECT_EQ(web.Failed, QStringLiteral("作者サイトへの接続に失敗しました。"));

  std::filesystem::create_directories(dir / "bin");
  // Nothing beside the program nor installed: where the package puts it.
  AboutLink manual = ChooseAboutLink(QString(), Q(dir / "bin"));
  EXPECT_EQ(manual.Caption, QStringLiteral("/usr/share/doc/kanasoe/ReadMe.txt"));
  EXPECT_EQ(manual.Target, QUrl(QStringLiteral("file:///usr/share/doc/kanasoe/ReadMe.txt")));
  EXPECT_EQ(manual.Failed, QStringLiteral("\"ReadMe\"の表示に失敗しました。"));

  Touch(dir / "share/doc/kanasoe/ReadMe.txt");  // installed under the program's prefix
  manual = ChooseAboutLink(QString(), Q(dir / "bin"));
  EXPECT_EQ(manual.Caption, Q(dir / "share/doc/kanasoe/ReadMe.txt"));
  EXPECT_EQ(manual.Target, QUrl::fromLocalFile(manual.Caption));

  Touch(dir / "bin/ReadMe.txt");  // beside the program (the build folder) comes first
  manual = ChooseAboutLink(QString(), Q(dir / "bin"));
  EXPECT_EQ(manual.Caption, Q(dir / "bin/ReadMe.txt"));
}

TEST_F(AboutTest, WithNoAddressBuiltInTheLinkNamesAndOpensTheManual) {
  if (!about_texts::HomePage().isEmpty()) GTEST_SKIP() << "built with an address";
  EXPECT_EQ(form->Link(), ChooseAboutLink(QString(), ProgramFolder()));
  // Only the end is compared, since the label may have lost the path's first folders.
  EXPECT_TRUE(url->text().endsWith(QStringLiteral("/ReadMe.txt")));
  EXPECT_EQ(url->toolTip(), form->Link().Caption);
  form->show();
  QTest::mouseClick(url, Qt::LeftButton, {}, url->rect().center());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].isLocalFile());
  EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("/ReadMe.txt")));
}

TEST_F(AboutTest, TheManualThatCannotBeOpenedSaysSoWithItsAddress) {
  // There is no such program folder, so the link falls back to the packaged path; the message
  // carries it as a file URL.
  form->SetLink(ChooseAboutLink(QString(), QStringLiteral("/nonexistent/bin")));
  form->LblURLClick();
  EXPECT_EQ(dialogs.Messages(),
            QStringList{QStringLiteral("\"ReadMe\"の表示に失敗しました。\r"
                                       "file:///usr/share/doc/kanasoe/ReadMe.txt")});
}

TEST_F(AboutTest, ALongPathLosesItsStartAndStaysInTheWindow) {
  const QString deep = QStringLiteral("/home/someone/projects/kanasoe/build-folder/shell/ReadMe.txt");
  form->SetLink({deep, QUrl::fromLocalFile(deep), about_texts::kManualFailed});
  // The caption may be at most `right` - 8 wide and the label ends at `right`, which leaves x at 8
  // or more.
  EXPECT_GE(url->x(), 8);
  EXPECT_EQ(url->x() + url->width(), notice->x() + notice->width());
  // Whole folders go: "…/build-folder/shell/ReadMe.txt" or shorter.
  EXPECT_TRUE(url->text().startsWith(QString(QChar(0x2026)) + u'/')) << url->text().toStdString();
  // mid(1) takes off the ellipsis; the rest must be an unbroken end of the real path.
  EXPECT_TRUE(deep.endsWith(url->text().mid(1)));
  EXPECT_TRUE(url->text().endsWith(QStringLiteral("/ReadMe.txt")));
  EXPECT_EQ(url->toolTip(), deep);
  QTest::mouseClick(url, Qt::LeftButton, {}, url->rect().center());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(deep));  // the whole path, not the shown one
}

TEST_F(AboutTest, NamesTheDictionariesTheReadingsComeFrom) {
  auto* line = form->findChild<QLabel*>(QStringLiteral("LblDictionaries"));
  ASSERT_NE(line, nullptr);
  // isHidden, not isVisible: the form is not shown in this test, so isVisible would be false in
  // either case.
  EXPECT_TRUE(line->isHidden());  // nothing named: no line
  form->SetDictionaries(QStringLiteral("IPADIC + UniDic"));
  EXPECT_FALSE(line->isHidden());
  EXPECT_EQ(line->text(), QStringLiteral("辞書: IPADIC + UniDic"));
  // The line spans 113 to 130 and the notice starts at 140.
  EXPECT_LE(line->geometry().bottom(), notice->y());  // above the notice line
  form->SetDictionaries(QString());
  EXPECT_TRUE(line->isHidden());
}

TEST_F(AboutTest, TheArtworkIsDrawn) {
  for (const char* name : {"ImgTitle", "ImgIcon"}) {
    auto* picture = form->findChild<QLabel*>(QString::fromLatin1(name));
    ASSERT_TRUE(picture) << name;
    const QImage image = picture->pixmap().toImage();
    ASSERT_FALSE(image.isNull()) << name;
    // Artwork that failed to load leaves the pixmap transparent and the count at 0. At scale 1 the
    // icon has 41 x 41 = 1681 pixels, so more than 168 must be painted.
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(painted, image.width() * image.height() / 10) << name;
  }
  EXPECT_FALSE(ProgramIcon().pixmap(32, 32).isNull());
}

TEST_F(AboutTest, TheLinkIsRedUnderTheMouseAndWhiteAgainOverTheWindow) {
  form->show();
  // The moves below need a window that is up, or the label may get no Enter event.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QTest::mouseMove(url, url->rect().center());
  QApplication::processEvents();
  EXPECT_EQ(LinkColour(), QColor(Qt::red));
  // No new Enter comes here; the move may be passed up to the dialog, whose childAt test must keep
  // the link red.
  QTest::mouseMove(url, url->rect().center() + QPoint(5, 0));  // moving on the link
  QApplication::processEvents();
  EXPECT_EQ(LinkColour(), QColor(Qt::red));
  // Bare window: the nearest label, the icon, starts at (24, 32).
  QTest::mouseMove(form.get(), QPoint(10, 10));
  QApplication::processEvents();
  EXPECT_EQ(LinkColour(), QColor(Qt::white));
}

TEST_F(AboutTest, ClickingTheLinkOpensItsCaption) {
  const QString site = QStringLiteral("https://kanasoe.example/");
  form->SetLink(ChooseAboutLink(site, ProgramFolder()));
  EXPECT_EQ(url->text(), site);
  // Makes the opener answer true, so that no message is expected below.
  browserWorks = true;
  form->show();
  QTest::mouseClick(url, Qt::LeftButton, {}, url->rect().center());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl(site));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AboutTest, ALinkThatCannotBeOpenedSaysSo) {
  form->SetLink(ChooseAboutLink(QStringLiteral("https://kanasoe.example/"), ProgramFolder()));
  form->LblURLClick();
  // The address is shown, so that it can be opened by hand.
  EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("作者サイトへの接続に失敗しました。\r"
                                                           "https://kanasoe.example/")});
  // An opener that throws counts as one that answers false. The message list grows over both
  // clicks, hence 2.
  form->OpenUrl = [](const QUrl&) -> bool { throw std::runtime_error("no desktop"); };
  form->LblURLClick();
  EXPECT_EQ(dialogs.Messages().size(), 2);
}

TEST_F(AboutTest, TheLinkEndsWhereTheNoticeLineEnds) {
  // Setting the link has aligned it already; a second call must leave it in place.
  form->AlignLinkWithNotice();
  EXPECT_EQ(url->x() + url->width(), notice->x() + notice->width());
  // The label has no spare width, so its text, not just its frame, ends at the edge.
  EXPECT_EQ(url->width(), url->sizeHint().width());
}

}  // namespace
}  // namespace kanasoe
