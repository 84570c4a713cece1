// The program's rewrites of the editor as steps the user can undo: a whole
// replacement with its colours is one step, packed texts come back packed,
// and a long text keeps only its last rewrite.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "widgets/rich_edit.h"

namespace kanasoe {
namespace {

QColor ColourAt(const RichEdit& edit, int position) {
  QTextCursor c(edit.document());
  c.setPosition(position + 1);
  return c.charFormat().foreground().color();
}

TEST(RichEditUndo, AReplacementAndItsColoursAreOneStep) {
  RichEdit edit;
  edit.SetText(QStringLiteral("漢字\n書く"));
  {
    RichEdit::UndoStep step(edit);
    edit.ReplaceText(QStringLiteral("漢字<かんじ>\n書<か>く"));
    edit.ColorRanges({{2, 5}, {9, 3}}, Qt::red);
  }
  EXPECT_EQ(ColourAt(edit, 3), QColor(Qt::red));
  EXPECT_EQ(edit.LineCount(), 2);
  edit.undo();
  EXPECT_EQ(edit.Text(), QStringLiteral("漢字\n書く"));
  EXPECT_FALSE(edit.document()->isUndoAvailable());  // SetText started the history
  edit.redo();
  EXPECT_EQ(edit.Text(), QStringLiteral("漢字<かんじ>\n書<か>く"));
  EXPECT_EQ(ColourAt(edit, 3), QColor(Qt::red));
}

TEST(RichEditUndo, APackedTextIsReplacedPackedAndComesBackPacked) {
  RichEdit edit;
  edit.SetPackingFrom(100);
  QStringList before, after;
  for (int i = 0; i < 300; ++i) {
    before << QStringLiteral("字%1").arg(i);
    after << QStringLiteral("字<じ>%1").arg(i);
  }
  edit.SetText(before.join('\n'));
  ASSERT_TRUE(edit.PackedLines());
  {
    RichEdit::UndoStep step(edit);
    edit.ReplaceText(after.join('\n'));
    // Inside the step the lines are counted already.
    EXPECT_EQ(edit.LineCount(), 300);
    EXPECT_EQ(edit.LineText(299), after[299]);
  }
  EXPECT_TRUE(edit.PackedLines());
  EXPECT_EQ(edit.document()->blockCount(), (300 + RichEdit::kLinesPerBlock - 1) / RichEdit::kLinesPerBlock);
  edit.undo();
  EXPECT_EQ(edit.LineCount(), 300);
  EXPECT_EQ(edit.LineText(150), before[150]);
  EXPECT_EQ(edit.Text(), before.join('\n'));
}

TEST(RichEditUndo, ALongTextKeepsOnlyItsLastRewrite) {
  RichEdit edit;
  const QString line = QString(100, QChar(u'字')) + QLatin1Char('\n');
  const QString text = line.repeated(RichEdit::kKeepOneRewriteFrom / 100 + 1);
  edit.SetText(text);
  edit.ReplaceText(QStringLiteral("一") + text);
  edit.ReplaceText(QStringLiteral("二") + text);
  edit.undo();
  EXPECT_EQ(edit.Text(), QStringLiteral("一") + text);
  EXPECT_FALSE(edit.document()->isUndoAvailable());

  // Recoloured twice in steps of its own: only the last colours come off.
  for (const QColor& colour : {QColor(Qt::red), QColor(Qt::blue)}) {
    RichEdit::UndoStep step(edit);
    edit.ColorRanges({{0, 3}}, colour);
  }
  EXPECT_EQ(ColourAt(edit, 1), QColor(Qt::blue));
  edit.undo();
  EXPECT_EQ(ColourAt(edit, 1), QColor(Qt::red));
  EXPECT_FALSE(edit.document()->isUndoAvailable());

  // A short one keeps them all.
  edit.SetText(QStringLiteral("a"));
  edit.ReplaceText(QStringLiteral("b"));
  edit.ReplaceText(QStringLiteral("c"));
  edit.undo();
  edit.undo();
  EXPECT_EQ(edit.Text(), QStringLiteral("a"));
}

}  // namespace
}  // namespace kanasoe
