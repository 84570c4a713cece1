// The failed lines after a pass: where the editor shows them, the box that
// lists them, and what leaves the box alone.
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "shell/tests/window_fixture.h"

namespace kanasoe {
namespace {

class FailedLinesTest : public WindowTest {
 protected:
  // The novel's first `length` lines, with a kanji no dictionary reads put
  // before some of them.
  static QString NovelWithFailures(const std::vector<int>& lines, int length) {
    QFile file(QStringLiteral(KANASOE_BENCH_DIR "/wagahai.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList text = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')).mid(0, length);
    for (int line : lines)
      if (line <= text.size()) text[line - 1].prepend(QStringLiteral("龘"));
    return text.join(QLatin1Char('\n'));
  }
  FailedLinesBox& Box() const { return *Child<FailedLinesBox>(*form, "MemoErrLines"); }
};

TEST_F(FailedLinesTest, AfterAPassOverTheNovelTheLastFailedLineIsInViewWithItsText) {
  const struct {
    const char* name;
    int length;
    bool atTop;  // far enough from the end to stand at the top
  } cases[] = {{"in the middle", 680, true}, {"near the end", 2325, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartWindow();
    form->show();
    Type(NovelWithFailures({478, 494, 2315}, c.length));
    RichEdit& editor = *Editor(*form);
    int sidewaysWhileAsked = -1;
    dialogs.onShow = [&](const ScriptedDialogs::Shown&) { sidewaysWhileAsked = editor.horizontalScrollBar()->value(); };
    form->Btn1Click();
    dialogs.onShow = nullptr;
    QTest::qWait(20);
    EXPECT_EQ(sidewaysWhileAsked, 0);
    EXPECT_EQ(editor.horizontalScrollBar()->value(), 0);

    const int lastFailed = form->Doc().FailedLines().back();
    const int first = editor.FirstVisibleLine();
    if (c.atTop) EXPECT_EQ(first, lastFailed);
    EXPECT_LE(first, lastFailed);
    EXPECT_EQ(editor.textCursor().position(), editor.LineIndex(first));
    // The first row stands at the top of the view, the failed line below it
    // inside the view, and the rows down to the view's bottom (or the text's
    // end) hold lines of text.
    const int top = editor.viewport()->y();
    EXPECT_LE(std::abs(editor.FirstRow(first).top() - top), 4);
    EXPECT_LT(editor.FirstRow(lastFailed).bottom(), top + editor.viewport()->height());
    EXPECT_FALSE(editor.LineText(first).isEmpty());
    const int lastLine = editor.LineCount() - 1;
    if (c.atTop) EXPECT_GE(editor.LineBottom(lastLine), top + editor.viewport()->height());
  }
}

TEST_F(FailedLinesTest, TheBoxBreaksOnlyAfterACommaAndAClickGoesToTheLine) {
  form->show();
  Type(NovelWithFailures({478, 494, 2315}, 900));
  form->Btn1Click();
  FailedLinesBox& box = Box();
  const QStringList numbers = box.List().split(QLatin1Char('\n')).at(1).split(QLatin1Char(','));
  ASSERT_GT(numbers.size(), 20);
  for (int width : {529, 300, 173}) {
    SCOPED_TRACE(width);
    box.resize(width, box.height());
    QTest::qWait(10);
    const QTextBlock list = box.document()->findBlockByNumber(1);
    const QTextLayout* layout = list.layout();
    ASSERT_GT(layout->lineCount(), 1);
    for (int i = 1; i < layout->lineCount(); ++i) {
      const int at = layout->lineAt(i).textStart();
      EXPECT_TRUE(list.text().at(at).isDigit()) << "row " << i;
      EXPECT_EQ(list.text().at(at - 1), QChar(0x200B)) << "row " << i;  // right after a comma
    }
  }
  // A click on a number: the caret goes to the start of that line, in view.
  box.resize(529, box.height());
  const QString target = numbers.at(5);
  const int inBox = int(box.document()->findBlockByNumber(1).position() +
                        box.document()->findBlockByNumber(1).text().indexOf(QLatin1Char(',') + QChar(0x200B) + target + QLatin1Char(',')) + 3);
  QTextCursor c(box.document());
  c.setPosition(inBox);
  box.setTextCursor(c);
  box.ensureCursorVisible();
  QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.cursorRect(c).center());
  RichEdit& editor = *Editor(*form);
  EXPECT_EQ(editor.textCursor().position(), editor.LineIndex(target.toInt() - 1));
  EXPECT_LE(editor.FirstVisibleLine(), target.toInt() - 1);
  EXPECT_GT(editor.FirstRow(target.toInt() - 1).bottom(), editor.viewport()->y());
  EXPECT_EQ(box.NumberAt(0), 0);  // the heading is no line
}

TEST_F(FailedLinesTest, ACancelledOrFailedOpenLeavesTheBoxAndTheDocument) {
  form->show();
  Type(QStringLiteral("龘を書く"));
  form->Btn1Click();
  ASSERT_TRUE(Box().isVisible());
  const QString listed = Box().List();
  dialogs.shown.clear();
  dialogs.askAnswers = {Answer::No, Answer::No};
  form->MenuLoadClick();  // the dialog cancelled
  EXPECT_TRUE(Box().isVisible());
  EXPECT_EQ(Box().List(), listed);
  dialogs.fileAnswers = {FileAnswer{{dataDir.path() + QStringLiteral("/ない.txt")}, 1}};
  form->MenuLoadClick();  // a file that cannot be read
  EXPECT_EQ(dialogs.Messages().size(), 1);
  EXPECT_TRUE(Box().isVisible());
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("龘<?>を書<か>く\n"));
}

}  // namespace
}  // namespace kanasoe
