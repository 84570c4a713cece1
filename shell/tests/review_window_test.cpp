// The review's entry in the editor's pop-up menu, offscreen: asked for on a
// marked reading it opens that run's list; elsewhere it is disabled.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTextCursor>

#include "widgets/rich_edit.h"
#include "review/qt/review_list.h"
#include "review/qt/review_panel.h"
#include "shell/tests/review_fixture.h"
#include "shell/tests/window_controls.h"

namespace kanasoe {
namespace {

class ReviewWindowTest : public ReviewWindowFixture {
 protected:
  // Asks for the pop-up menu over unit `position` of the editor's text, as a
  // right click there does; returns the menu's review item.
  QAction* PopUpAt(int position) {
    RichEdit& editor = *EditorOf(*form);
    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    emit editor.customContextMenuRequested(editor.cursorRect(cursor).center());
    return MenuItemOf(*form, "PopUpMenuReview");
  }

  void TearDown() override {
    if (auto* menu = FindControl<QMenu>(*form, "PopupMenu1")) menu->close();
  }
};

TEST_F(ReviewWindowTest, ThePopUpMenuOpensTheListForTheMarkedRunUnderTheClick) {
  RichEdit& editor = *EditorOf(*form);
  QLabel* count = AnnotateWithOneDoubt(QStringLiteral("彼は上手に歌った。\n漢字を書く"));
  ASSERT_TRUE(count);
  // However long the encoding's name beside it, the count stays inside the window.
  auto* encoding = FindControl<QLabel>(*form, "LblEncoding");
  ASSERT_TRUE(encoding);
  encoding->setText(QStringLiteral("エンコードの種類:65001（Unicode (UTF-8)）"));
  encoding->adjustSize();
  QCoreApplication::processEvents();
  const QWidget* client = count->parentWidget();
  EXPECT_TRUE(client->rect().contains(count->geometry())) << "the count runs past the window's edge";
  const QString text = editor.toPlainText();
  const int reading = text.indexOf(QStringLiteral("<じょうず>"));
  ASSERT_GE(reading, 0) << text.toStdString();
  auto* list = form->findChild<ReviewList*>(QStringLiteral("ReviewList"));
  ASSERT_TRUE(list);

  struct Case {
    const char* name;
    int position;
    bool offered;
  };
  const Case cases[] = {
      {"on the marked reading", reading + 2, true},
      {"on the marked run's kanji", reading - 1, true},
      {"on an unmarked run", int(text.indexOf(QStringLiteral("漢字"))) + 1, false},
      {"on plain text", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QAction* item = PopUpAt(c.position);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->isEnabled(), c.offered);
    if (!c.offered) continue;
    item->trigger();
    ASSERT_TRUE(list->isVisible());
    ASSERT_GE(list->Items()->count(), 4);
    EXPECT_EQ(list->Items()->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(list->Items()->item(1)->text().startsWith(QStringLiteral("うわて")));
    // The run's reading is selected, as a click on it selects it.
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("<じょうず>"));
    list->close();
  }

  // Choosing from the list the menu opened rewrites the reading.
  PopUpAt(reading + 2)->trigger();
  ASSERT_TRUE(list->isVisible());
  list->Items()->setCurrentRow(1);
  emit list->Items()->itemActivated(list->Items()->item(1));
  EXPECT_FALSE(list->isVisible());
  EXPECT_TRUE(editor.toPlainText().contains(QStringLiteral("上手<うわて>"))) << editor.toPlainText().toStdString();
  EXPECT_FALSE(PopUpAt(reading + 2)->isEnabled());  // no longer marked
}

// The list's row for the whole text: every run of the word read as this one
// takes the reading in one step, the marks go and the count says so; the
// editor's undo and redo take the review along; F8 passes the runs checked.
TEST_F(ReviewWindowTest, OneReadingForTheWholeTextAndBack) {
  RichEdit& editor = *EditorOf(*form);
  editor.SetText(QStringLiteral("ああ、上手に歌った。\n上手な人だ。\n彼は上手<かみて>から出た。上手に書く。"));
  form->Btn1Click();
  auto* count = FindControl<QLabel>(*form, "LblReview");
  ASSERT_TRUE(count);
  QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("要確認 3箇所・確認済 0箇所"), 5000);
  const QString before = editor.toPlainText();
  auto* panel = form->findChild<ReviewPanel*>(QStringLiteral("ReviewPanel"));
  ASSERT_TRUE(panel);
  ReviewList* list = panel->List();

  // F8 from the start stops at the first.
  editor.moveCursor(QTextCursor::Start);
  MenuItemOf(*form, "MenuReviewNext")->trigger();
  EXPECT_EQ(editor.textCursor().selectionStart(), before.indexOf(QStringLiteral("<じょうず>")));
  panel->OpenList(0);
  ASSERT_TRUE(list->isVisible());
  ASSERT_EQ(list->Items()->item(2)->text(), QStringLiteral("この読<よ>みを文書全体<ぶんしょぜんたい>に"));
  list->Items()->setCurrentRow(1);  // うわて
  emit list->Items()->itemActivated(list->Items()->item(2));
  EXPECT_FALSE(list->isVisible());
  const QString after = QStringLiteral("ああ、上手<うわて>に歌<うた>った。\n上手<うわて>な人<ひと>だ。\n"
                                       "彼<かれ>は上手<かみて>から出<で>た。上手<うわて>に書<か>く。\n");
  EXPECT_EQ(editor.toPlainText(), after);
  EXPECT_EQ(count->text(), QStringLiteral("要確認 0箇所・確認済 3箇所\n「上手」3箇所を変更"));
  EXPECT_TRUE(count->isVisible());
  EXPECT_TRUE(editor.extraSelections().isEmpty());
  EXPECT_EQ(QString::fromStdString(form->Doc().Utf8Text()), after);
  // The chosen reading is selected.
  EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("うわて"));
  EXPECT_EQ(editor.textCursor().selectionStart(), 6);

  editor.undo();
  EXPECT_EQ(editor.toPlainText(), before);
  EXPECT_EQ(count->text(), QStringLiteral("要確認 3箇所・確認済 0箇所"));
  EXPECT_EQ(editor.extraSelections().size(), 3);
  editor.redo();
  EXPECT_EQ(editor.toPlainText(), after);
  EXPECT_EQ(count->text(), QStringLiteral("要確認 0箇所・確認済 3箇所\n「上手」3箇所を変更"));
  editor.undo();
  EXPECT_EQ(count->text(), QStringLiteral("要確認 3箇所・確認済 0箇所"));

  // One chosen by itself: F8 from the start passes it.
  panel->OpenList(0);
  list->Items()->setCurrentRow(1);
  emit list->Items()->itemActivated(list->Items()->item(1));
  EXPECT_EQ(count->text(), QStringLiteral("要確認 2箇所・確認済 1箇所"));
  editor.moveCursor(QTextCursor::Start);
  MenuItemOf(*form, "MenuReviewNext")->trigger();
  const QString now = editor.toPlainText();
  EXPECT_EQ(editor.textCursor().selectionStart(), now.indexOf(QStringLiteral("<じょうず>")));
  EXPECT_GT(editor.textCursor().selectionStart(), now.indexOf(QStringLiteral("<うわて>")));
  // Typed by hand into a marked reading: checked too.
  QTextCursor inside = editor.textCursor();
  inside.setPosition(inside.selectionStart() + 2);
  editor.setTextCursor(inside);
  editor.insertPlainText(QStringLiteral("ん"));
  EXPECT_EQ(count->text(), QStringLiteral("要確認 1箇所・確認済 2箇所"));
}

}  // namespace
}  // namespace kanasoe
