// The review of doubtful readings on a real X server with a window manager:
// a click on a marked reading opens its list, the keyboard picks the second
// reading, and the editor's text shows it. Runs on its own Xvfb with openbox.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTextCursor>

#include "platform/event_pump.h"
#include "widgets/rich_edit.h"
#include "review/qt/review_list.h"
#include "shell/tests/review_fixture.h"
#include "shell/tests/window_controls.h"
#include "shell/tests/x_session.h"

namespace kanasoe {
namespace {

XSession* gSession = nullptr;
QString gSkipReason;

class ReviewX11Test : public ReviewWindowFixture {
 protected:
  void SetUp() override {
    if (!gSkipReason.isEmpty()) GTEST_SKIP() << gSkipReason.toStdString();
    ReviewWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntilExposed(*form));
  }

  static bool Xdotool(const QStringList& args) {
    return XSession::Run(QStringLiteral("xdotool"), args).has_value();
  }
};

TEST_F(ReviewX11Test, ClickAMarkedReadingAndChooseTheSecondWithTheKeyboard) {
  RichEdit& editor = *EditorOf(*form);
  QLabel* count = AnnotateWithOneDoubt(QStringLiteral("彼は上手に歌った。"));
  ASSERT_TRUE(count);
  EXPECT_TRUE(count->isVisible());
  const QString before = editor.toPlainText();
  const int at = before.indexOf(QStringLiteral("<じょうず>"));
  ASSERT_GE(at, 0) << before.toStdString();

  // The middle of the reading, on the screen.
  QTextCursor cursor(editor.document());
  cursor.setPosition(at + 2);
  const QPoint point = editor.viewport()->mapToGlobal(editor.cursorRect(cursor).center());
  ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QString::number(point.x()),
                       QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")}));
  auto* list = form->findChild<ReviewList*>(QStringLiteral("ReviewList"));
  ASSERT_TRUE(list);
  QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 5000);
  // The pass's reading first and checked, the other second.
  ASSERT_GE(list->Items()->count(), 4);
  EXPECT_EQ(list->Items()->item(0)->checkState(), Qt::Checked);
  EXPECT_TRUE(list->Items()->item(1)->text().startsWith(QStringLiteral("うわて")));
  QTRY_VERIFY_WITH_TIMEOUT(list->Items()->hasFocus(), 5000);

  ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")}));
  QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), 5000);
  QTRY_COMPARE_WITH_TIMEOUT(editor.toPlainText(), QStringLiteral("彼<かれ>は上手<うわて>に歌<うた>った。\n"), 5000);
  // The mark is gone, checked; the choice is the pass's record: saving writes it.
  EXPECT_EQ(count->text(), QStringLiteral("要確認 0箇所・確認済 1箇所"));
  EXPECT_TRUE(form->Doc().IsAnnotated());
  EXPECT_NE(QString::fromStdString(form->Doc().Utf8Text()).indexOf(QStringLiteral("上手<うわて>")), -1);
}

TEST_F(ReviewX11Test, EscapeClosesTheListWithoutChange) {
  RichEdit& editor = *EditorOf(*form);
  QLabel* count = AnnotateWithOneDoubt(QStringLiteral("上手に歌った。"));
  ASSERT_TRUE(count);
  const QString before = editor.toPlainText();
  // F8 selects the next marked reading; Ctrl+F8 opens its list.
  editor.setFocus();
  QTRY_VERIFY_WITH_TIMEOUT(form->isActiveWindow(), 5000);
  ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Home"), QStringLiteral("F8")}));
  QTRY_COMPARE_WITH_TIMEOUT(editor.textCursor().selectedText(), QStringLiteral("<じょうず>"), 5000);
  ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F8")}));
  auto* list = form->findChild<ReviewList*>(QStringLiteral("ReviewList"));
  QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 5000);
  ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Escape")}));
  QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), 5000);
  ProcessPendingEvents();  // what closing the list queued has run
  EXPECT_EQ(editor.toPlainText(), before);
  EXPECT_EQ(count->text(), QStringLiteral("要確認 1箇所・確認済 0箇所"));
}

// The marks are the editor's look: they survive a change of brackets, are
// not in the saved text, and typing inside a marked run drops its mark.
TEST_F(ReviewX11Test, MarksSurviveRestylingAndGoWithTyping) {
  RichEdit& editor = *EditorOf(*form);
  QLabel* count = AnnotateWithOneDoubt(QStringLiteral("今日は上手に歌った。"));
  ASSERT_TRUE(count);
  EXPECT_EQ(editor.extraSelections().size(), 1);
  MenuItemOf(*form, "MenuRubiChar1")->trigger();  // ()
  QTRY_VERIFY_WITH_TIMEOUT(editor.toPlainText().contains(QStringLiteral("上手(じょうず)")), 5000);
  // The marks come back from the restyle's record once the window is idle.
  QTRY_VERIFY_WITH_TIMEOUT(!form->IsBusy() && editor.extraSelections().size() == 1 &&
                               editor.extraSelections()[0].cursor.selectedText() == QStringLiteral("(じょうず)"),
                           5000);
  ASSERT_EQ(editor.extraSelections().size(), 1);
  EXPECT_EQ(editor.extraSelections()[0].cursor.selectedText(), QStringLiteral("(じょうず)"));
  EXPECT_EQ(count->text(), QStringLiteral("要確認 1箇所・確認済 0箇所"));
  EXPECT_EQ(QString::fromStdString(form->Doc().Utf8Text()), editor.toPlainText());
  // A character typed inside the reading.
  QTextCursor inside(editor.document());
  inside.setPosition(editor.toPlainText().indexOf(QStringLiteral("(じょうず)")) + 2);
  editor.setTextCursor(inside);
  editor.insertPlainText(QStringLiteral("ん"));
  // Mended by hand: it counts as checked.
  QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("要確認 0箇所・確認済 1箇所"), 5000);
  EXPECT_TRUE(editor.extraSelections().isEmpty());
}

// One reading for every run of the word: picked with the keyboard from the
// list a click opened, one step that the editor's undo takes back whole.
// Run on its own as well, where a missing X server fails it.
TEST(ReviewX11DocumentTest, ServerIsThere) {
  EXPECT_TRUE(gSkipReason.isEmpty()) << "no X server: " << gSkipReason.toStdString();
}

TEST_F(ReviewX11Test, ChooseForTheWholeDocumentAndUndoIt) {
  RichEdit& editor = *EditorOf(*form);
  editor.SetText(QStringLiteral("上手に歌った。\n彼は上手<かみて>から出た。\n上手な人だ。"));
  form->Btn1Click();
  auto* count = FindControl<QLabel>(*form, "LblReview");
  ASSERT_TRUE(count);
  QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("要確認 2箇所・確認済 0箇所"), 5000);
  const QString before = editor.toPlainText();
  ASSERT_EQ(before, QStringLiteral("上手<じょうず>に歌<うた>った。\n彼<かれ>は上手<かみて>から出<で>た。\n"
                                   "上手<じょうず>な人<ひと>だ。\n"));
  QTextCursor cursor(editor.document());
  cursor.setPosition(int(before.indexOf(QStringLiteral("<じょうず>"))) + 2);
  const QPoint point = editor.viewport()->mapToGlobal(editor.cursorRect(cursor).center());
  ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QString::number(point.x()),
                       QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")}));
  auto* list = form->findChild<ReviewList*>(QStringLiteral("ReviewList"));
  ASSERT_TRUE(list);
  QTRY_VERIFY_WITH_TIMEOUT(list->isVisible() && list->Items()->hasFocus(), 5000);
  // うわて, then the row below the readings: this reading for the whole text.
  ASSERT_GE(list->Items()->count(), 5);
  EXPECT_EQ(list->Items()->item(2)->text(), QStringLiteral("この読<よ>みを文書全体<ぶんしょぜんたい>に"));
  ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}));
  QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), 5000);
  const QString after = QStringLiteral("上手<うわて>に歌<うた>った。\n彼<かれ>は上手<かみて>から出<で>た。\n"
                                       "上手<うわて>な人<ひと>だ。\n");
  QTRY_COMPARE_WITH_TIMEOUT(editor.toPlainText(), after, 5000);
  EXPECT_EQ(count->text(), QStringLiteral("要確認 0箇所・確認済 2箇所\n「上手」2箇所を変更"));
  EXPECT_TRUE(editor.extraSelections().isEmpty());
  EXPECT_EQ(QString::fromStdString(form->Doc().Utf8Text()), after);

  // The editor's undo takes both back, and their marks: F8 stops at the first again.
  editor.setFocus();
  QTRY_VERIFY_WITH_TIMEOUT(form->isActiveWindow(), 5000);
  ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")}));
  QTRY_COMPARE_WITH_TIMEOUT(editor.toPlainText(), before, 5000);
  QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("要確認 2箇所・確認済 0箇所"), 5000);
  ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Home"), QStringLiteral("F8")}));
  QTRY_COMPARE_WITH_TIMEOUT(editor.textCursor().selectionStart(), int(before.indexOf(QStringLiteral("<じょうず>"))), 5000);
  EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("<じょうず>"));
}

}  // namespace
}  // namespace kanasoe

int main(int argc, char** argv) {
  kanasoe::XSession session;
  kanasoe::gSession = &session;
  return kanasoe::RunTestsOnXServer(argc, argv, "review tests", session, kanasoe::gSkipReason);
}
