// Recent files, files dropped on the window and the window's place kept
// between runs.
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "shell/tests/window_fixture.h"
#include "documents/qt/document_io.h"
#include "shell/window_memory.h"

namespace kanasoe {
namespace {

// DropMissing keeps the files its predicate answers true for and returns whether it dropped one:
// refusing /fl leaves nine of ten, and a predicate that keeps everything gives false.
TEST(RecentFilesList, NewestFirstTenAtMostEachOnce) {
  RecentFiles recent;
  // The names run from /fa to /fl. With room for ten the two oldest, /fa and /fb, fall out, so /fc
  // ends up at the back.
  for (int i = 0; i < 12; ++i) recent.Add(u"/f" + std::u16string(1, char16_t(u'a' + i)));
  ASSERT_EQ(recent.Files().size(), 10u);
  EXPECT_EQ(recent.Files().front(), u"/fl");
  EXPECT_EQ(recent.Files().back(), u"/fc");
  // /fe is already in the list: it moves to the front instead of getting a second entry, so the
  // size stays ten.
  recent.Add(u"/fe");
  EXPECT_EQ(recent.Files().front(), u"/fe");
  EXPECT_EQ(recent.Files().size(), 10u);
  EXPECT_TRUE(recent.DropMissing([](const std::u16string& f) { return f != u"/fl"; }));
  EXPECT_EQ(recent.Files().size(), 9u);
  EXPECT_FALSE(recent.DropMissing([](const std::u16string&) { return true; }));
}

class FilesWindowTest : public WindowTest {
 protected:
  // Writes `text` as UTF-8 into the data folder. The file is closed when `out` goes out of scope,
  // so the content is on disk before a test opens it.
  QString Write(const QString& name, const QString& text) {
    const QString file = dataDir.path() + QLatin1Char('/') + name;
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    return file;
  }
  std::filesystem::path Config() const { return std::filesystem::path((DataFolder() + QStringLiteral("Config.ini")).toStdString()); }
  // Sends the enter and the drop straight to the window, as a drag from outside would. The box
  // answers must be set before the call, since the question is asked while this waits. A failed
  // ASSERT ends this helper, not the test that called it.
  void Drop(const QStringList& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files) urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(form.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(form.get(), &drop);
    QTest::qWait(20);  // the drop's work runs after it
  }
};

TEST_F(FilesWindowTest, OpenedAndSavedFilesAreOfferedInTheFileMenuNewestFirst) {
  const QString a = Write(QStringLiteral("甲.txt"), QStringLiteral("甲"));
  const QString b = Write(QStringLiteral("乙.txt"), QStringLiteral("乙"));
  form->OpenStartupFile(a);
  dialogs.fileAnswers = {FileAnswer{{b}, 1}};
  form->MenuLoadClick();
  const QString c = dataDir.path() + QStringLiteral("/丙.txt");
  dialogs.fileAnswers = {FileAnswer{{c}, 1}};
  form->MenuSaveClick();
  // The list is read from Config.ini while the window is still open, so each open or save must
  // have been written at once, not at closing.
  EXPECT_EQ(ReadRecentFiles(Config()), (std::vector<std::u16string>{c.toStdU16String(), b.toStdU16String(), a.toStdU16String()}));

  // Kept between runs; a file gone since is dropped when the menu opens.
  ASSERT_TRUE(QFile::remove(b));
  StartWindow();
  // Showing the menu is what drops 乙.txt: two items are left, and the shortened list is written
  // back to Config.ini.
  form->MenuRecentShow();
  auto* first = Child<QAction>(*form, "MenuRecent1");
  ASSERT_TRUE(first);
  // Just the end of the label is compared, which leaves what stands before the path free.
  EXPECT_TRUE(first->text().endsWith(c));
  EXPECT_TRUE(Child<QAction>(*form, "MenuRecent2")->text().endsWith(a));
  EXPECT_EQ(form->findChild<QAction*>(QStringLiteral("MenuRecent3")), nullptr);
  EXPECT_EQ(ReadRecentFiles(Config()).size(), 2u);

  // Chosen, it opens as 読み込み does, the save question first.
  Type(QStringLiteral("書きかけ"));
  dialogs.askAnswers = {Answer::No};
  Child<QAction>(*form, "MenuRecent2")->trigger();
  EXPECT_EQ(dialogs.Questions().size(), 1);
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("甲"));
  EXPECT_EQ(form->Doc().CurrentFileName(), ToPath(a));
}

TEST_F(FilesWindowTest, AFileDroppedOpensAfterTheSaveQuestion) {
  form->show();
  const QString a = Write(QStringLiteral("落.txt"), QStringLiteral("落ちた"));
  Type(QStringLiteral("書きかけ"));
  // Cancel stops the open and keeps the unsaved text, so the second drop has to ask again; No then
  // gives the text up.
  dialogs.askAnswers = {Answer::Cancel};
  Drop({a});
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("書きかけ"));  // cancelled
  dialogs.askAnswers = {Answer::No};
  Drop({a});
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("落ちた"));
  EXPECT_EQ(form->Doc().CurrentFileName(), ToPath(a));
}

TEST_F(FilesWindowTest, SeveralFilesDroppedAreABatchWhenTheUserSaysSo) {
  form->show();
  const QString a = Write(QStringLiteral("一.txt"), QStringLiteral("漢字"));
  const QString b = Write(QStringLiteral("二.txt"), QStringLiteral("東京"));
  // The refusal must leave no _rubi file behind, or the existence checks after the second drop
  // would prove nothing.
  dialogs.confirmAnswers = {false};
  Drop({a, b});
  EXPECT_EQ(dialogs.Questions(), QStringList{QStringLiteral("2個のファイルにルビを振って別名で保存しますか？")});
  EXPECT_FALSE(QFileInfo::exists(dataDir.path() + QStringLiteral("/一_rubi.txt")));
  dialogs.shown.clear();
  dialogs.confirmAnswers = {true};
  Drop({a, b});
  EXPECT_TRUE(QFileInfo::exists(dataDir.path() + QStringLiteral("/一_rubi.txt")));
  EXPECT_TRUE(QFileInfo::exists(dataDir.path() + QStringLiteral("/二_rubi.txt")));
  EXPECT_EQ(form->SavedFileCount(), 2);
}

TEST_F(FilesWindowTest, TheWindowOpensWhereItWasLeft) {
  form->show();
  form->setGeometry(40, 50, 700, 500);
  EXPECT_TRUE(form->close());
  // Read before the next StartWindow, so this is the place the closed window left.
  EXPECT_EQ(ReadWindowPlace(Config()), (WindowPlace{40, 50, 700, 500, false}));
  StartWindow();
  EXPECT_EQ(form->size(), QSize(700, 500));
  EXPECT_EQ(form->pos(), QPoint(40, 50));
  // A place off every screen is not taken: the window is centred instead.
  WriteWindowPlace(Config(), {5000, 5000, 700, 500, false});
  StartWindow();
  // Checks that the stored position was refused, not where exactly the window went.
  EXPECT_NE(form->pos(), QPoint(5000, 5000));
}

}  // namespace
}  // namespace kanasoe
