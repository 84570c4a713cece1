// The window around the pass: creation, menus, help, closing, staged input.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QPushButton>

#include "shell/tests/window_fixture.h"

namespace kanasoe {
namespace {

TEST_F(WindowTest, CreationMakesTheDataFolderAndShowsTheWindow) {
  EXPECT_TRUE(QDir(form->DataFolder()).exists());
  EXPECT_TRUE(form->DataFolder().endsWith(QStringLiteral("朝凪舎/KanasoeData/")));
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->IsStarting());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("かなそえ"));
  EXPECT_EQ(Child<QWidget>(*form, "Client")->size(), QSize(554, 414));
  EXPECT_FALSE(Child<QPushButton>(*form, "Btn1")->isEnabled());
}

TEST_F(WindowTest, FileAndEditMenusFollowTheDocument) {
  form->MenuFileClick();
  form->MenuHenshuClick();
  EXPECT_FALSE(Item(*form, "MenuSave")->isEnabled());
  EXPECT_FALSE(Item(*form, "MenuReSave")->isEnabled());
  EXPECT_FALSE(Item(*form, "MenuAllSelect")->isEnabled());

  OpenFile(QStringLiteral("a.txt"), QStringLiteral("漢"));
  Type(QStringLiteral("漢字"));
  Editor(*form)->SetSel(0, 1);
  form->MenuFileClick();
  form->MenuHenshuClick();
  EXPECT_TRUE(Item(*form, "MenuSave")->isEnabled());
  EXPECT_TRUE(Item(*form, "MenuReSave")->isEnabled());  // named and changed
  EXPECT_TRUE(Item(*form, "MenuCopy")->isEnabled());
  EXPECT_TRUE(Item(*form, "MenuAllSelect")->isEnabled());
}

TEST_F(WindowTest, HelpWithoutReadMeSaysSo) {
  form->MenuHelpClick();  // the program folder here is an empty temporary folder
  EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("\"ReadMe\"の表示に失敗しました。")});
}

// Help shows the manual in a window of the program's own: handed to the
// desktop, a text file may well come back to this program as its viewer.
TEST_F(WindowTest, HelpShowsTheReadMeInAReadOnlyWindowOfItsOwn) {
  const QString manual = QStringLiteral("かなそえ　説明書\n\n漢字<かんじ>を書<か>く\n");
  QFile file(dataDir.path() + QStringLiteral("/ReadMe.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(manual.toUtf8());
  file.close();
  form->MenuHelpClick();
  EXPECT_TRUE(dialogs.shown.empty());
  auto* viewer = Child<QDialog>(*form, "ReadMeViewer");
  ASSERT_TRUE(viewer);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_FALSE(viewer->isModal());
  auto* text = Child<QPlainTextEdit>(*viewer, "ReadMeText");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->toPlainText(), manual);
  EXPECT_TRUE(text->isReadOnly());
  EXPECT_EQ(text->font().family(), Editor(*form)->Font().family());
  EXPECT_EQ(text->font().pointSizeF(), Editor(*form)->Font().pointSizeF());
  // A second Help uses the same window.
  viewer->close();
  form->MenuHelpClick();
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(form->findChildren<QDialog*>(QStringLiteral("ReadMeViewer")).size(), 1);
  // A manual that cannot be read is named.
  ASSERT_TRUE(file.remove());
  ASSERT_TRUE(QDir().mkdir(file.fileName()));
  form->MenuHelpClick();
  ASSERT_EQ(dialogs.Messages().size(), 1);
  EXPECT_TRUE(dialogs.Messages()[0].startsWith(QStringLiteral("\"ReadMe\"の表示に失敗しました。")));
}

TEST_F(WindowTest, ClosingAChangedDocumentAsksToSaveAndClosesAnyway) {
  const QString file = OpenFile(QStringLiteral("作品.txt"), QStringLiteral("漢"));
  Type(QStringLiteral("漢字"));
  EXPECT_TRUE(form->close());
  EXPECT_EQ(dialogs.Questions(), QStringList{SaveFirstText(file)});
  EXPECT_FALSE(form->isVisible());

  // An unnamed document is asked about too; an empty one is not.
  dialogs.shown.clear();
  StartWindow();
  form->show();
  Type(QStringLiteral("漢字"));
  EXPECT_TRUE(form->close());
  EXPECT_EQ(dialogs.Questions(), QStringList{QStringLiteral("無題の文書は変更されていますが保存しますか？")});
  dialogs.shown.clear();
  StartWindow();
  form->show();
  Type(QStringLiteral("漢字"));
  Type(QString());
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(WindowTest, StagedClipboardContentIsThePassInput) {
  Type(QStringLiteral("編集中の文"));
  QApplication::clipboard()->setText(QStringLiteral("漢字を書く"));
  form->StartupAnnotation();
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字<かんじ>を書<か>く\n"));
  EXPECT_EQ(form->Doc().Annotation().BeforeRubiSL, Lines{u"漢字を書く"});
}

TEST_F(WindowTest, StartupAnnotationTakesTheClipboardText) {
  QApplication::clipboard()->setText(QStringLiteral("東京へ行った"));
  form->StartupAnnotation();
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("東京<とうきょう>へ行<い>った\n"));

  // Nothing on the clipboard: the editor stays as it is.
  QApplication::clipboard()->clear();
  Type(QString());
  form->StartupAnnotation();
  EXPECT_TRUE(Editor(*form)->IsEmpty());
}

}  // namespace
}  // namespace kanasoe
