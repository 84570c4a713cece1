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

}  // namespace
}  // namespace kanasoe
