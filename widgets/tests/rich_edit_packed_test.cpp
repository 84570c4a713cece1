// A long text is kept as paragraphs of many lines joined by line separators.
// Every line query must answer for it as for the same text kept a paragraph
// a line, before and after edits; it scrolls by lines and stays small.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <limits>
#include <malloc.h>

#include "widgets/rich_edit.h"

namespace kanasoe {
namespace {

QString NumberedLines(int count, const QString& lineBreak = QStringLiteral("\n")) {
  QStringList lines;
  for (int i = 0; i < count; ++i)
    lines << (i % 7 == 3 ? QString() : QStringLiteral("漢字%1かな").arg(i));
  return lines.join(lineBreak);
}

// Two boxes with the same text: one packs it, one keeps a paragraph a line.
struct Pair {
  RichEdit packed, plain;
  explicit Pair(const QString& text) {
    packed.SetPackingFrom(1);
    plain.SetPackingFrom(std::numeric_limits<int>::max());
    packed.SetText(text);
    plain.SetText(text);
  }
  void Edit(const std::function<void(QTextCursor&)>& edit) {
    for (RichEdit* box : {&packed, &plain}) {
      QTextCursor c(box->document());
      edit(c);
    }
  }
};

void ExpectSameLines(const RichEdit& packed, const RichEdit& plain) {
  ASSERT_EQ(packed.Text(), plain.Text());
  EXPECT_EQ(packed.Lines(), plain.Lines());
  ASSERT_EQ(packed.LineCount(), plain.LineCount());
  EXPECT_EQ(packed.LinesWithLast(), plain.LinesWithLast());
  EXPECT_EQ(packed.EndsInEmptyLine(), plain.EndsInEmptyLine());
  EXPECT_EQ(packed.LineStarts(), plain.LineStarts());
  for (int line = -1; line <= plain.LinesWithLast(); ++line) {
    EXPECT_EQ(packed.LineIndex(line), plain.LineIndex(line)) << "line " << line;
    EXPECT_EQ(packed.LineText(line), plain.LineText(line)) << "line " << line;
  }
  for (int position = 0; position < plain.document()->characterCount(); ++position)
    ASSERT_EQ(packed.LineOfPosition(position), plain.LineOfPosition(position)) << "at " << position;
}

TEST(RichEditPacked, LinesAreFoundAsInAParagraphALine) {
  const struct {
    const char* name;
    QString text;
  } cases[] = {
      {"empty", QString()},
      {"one line", QStringLiteral("漢字")},
      {"one break", QStringLiteral("\n")},
      {"a paragraph's worth", NumberedLines(RichEdit::kLinesPerBlock)},
      {"one more", NumberedLines(RichEdit::kLinesPerBlock + 1)},
      {"several paragraphs", NumberedLines(300)},
      {"final break", NumberedLines(200) + QStringLiteral("\n")},
      {"CR LF", NumberedLines(150, QStringLiteral("\r\n")) + QStringLiteral("\r\n")},
      {"CR alone and U+2029", QStringLiteral("a\rb\u2029c\r\n\nd")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pair pair(c.text);
    EXPECT_TRUE(pair.packed.PackedLines());
    ExpectSameLines(pair.packed, pair.plain);
  }
  // Packed, 300 lines take five paragraphs.
  EXPECT_EQ(Pair(NumberedLines(300)).packed.document()->blockCount(), 5);
}

TEST(RichEditPacked, EditsKeepTheLinesInStep) {
  Pair pair(NumberedLines(400) + QStringLiteral("\n"));
  const struct {
    const char* name;
    std::function<void(QTextCursor&)> edit;
  } edits[] = {
      {"a key", [](QTextCursor& c) { c.setPosition(500); c.insertText(QStringLiteral("字")); }},
      {"Enter", [](QTextCursor& c) { c.setPosition(700); c.insertText(QStringLiteral("\n")); }},
      {"lines pasted",
       [](QTextCursor& c) { c.setPosition(900); c.insertText(QStringLiteral("一\n二\n\n三")); }},
      {"a span across paragraphs removed",
       [](QTextCursor& c) {
         c.setPosition(300);
         c.setPosition(2500, QTextCursor::KeepAnchor);
         c.removeSelectedText();
       }},
      {"the final break removed",
       [](QTextCursor& c) {
         c.movePosition(QTextCursor::End);
         c.deletePreviousChar();
       }},
      {"typed at the end",
       [](QTextCursor& c) {
         c.movePosition(QTextCursor::End);
         c.insertText(QStringLiteral("\n末"));
       }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.name);
    pair.Edit(e.edit);
    ExpectSameLines(pair.packed, pair.plain);
  }
  // Emptied and brought back by undo, the lines are found as before.
  pair.Edit([](QTextCursor& c) {
    c.select(QTextCursor::Document);
    c.removeSelectedText();
  });
  ExpectSameLines(pair.packed, pair.plain);
  pair.packed.undo();
  pair.plain.undo();
  ExpectSameLines(pair.packed, pair.plain);
  EXPECT_GT(pair.plain.LineCount(), RichEdit::kLinesPerBlock);  // more than one paragraph back
  // Cleared, the box takes what comes next as any box would.
  pair.packed.Clear();
  EXPECT_FALSE(pair.packed.PackedLines());
}

TEST(RichEditPacked, OnlyALongTextWithoutSeparatorsOfItsOwnIsPacked) {
  RichEdit edit;
  edit.SetText(NumberedLines(RichEdit::kPackFromLines - 1));
  EXPECT_FALSE(edit.PackedLines());
  edit.SetText(NumberedLines(RichEdit::kPackFromLines));
  EXPECT_TRUE(edit.PackedLines());
  // A text's own line separators stay characters of its lines.
  edit.SetText(NumberedLines(RichEdit::kPackFromLines) + QStringLiteral("\u2028"));
  EXPECT_FALSE(edit.PackedLines());
  EXPECT_EQ(edit.LineCount(), RichEdit::kPackFromLines);
  EXPECT_TRUE(edit.Text().endsWith(QStringLiteral("\u2028")));
}

// A packed text never wraps: its rows are its lines. Wrapping asked for
// meanwhile comes with the next text that is not packed.
TEST(RichEditPacked, WrapsOnceTheTextIsReplaced) {
  RichEdit edit;
  edit.SetPackingFrom(10);
  edit.SetText(NumberedLines(100));
  edit.SetWordWrap(true);
  EXPECT_FALSE(edit.WordWrap());
  edit.SetText(QStringLiteral("短い"));
  EXPECT_TRUE(edit.WordWrap());
  edit.SetText(NumberedLines(100));
  EXPECT_FALSE(edit.WordWrap());
  edit.Clear();
  EXPECT_TRUE(edit.WordWrap());
}

TEST(RichEditPacked, ScrollsAndFindsRowsByLines) {
  RichEdit edit;
  edit.resize(400, 300);
  edit.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  edit.SetPackingFrom(1);
  constexpr int kLines = 20000;
  edit.SetText(NumberedLines(kLines));
  QCoreApplication::processEvents();
  EXPECT_GE(edit.verticalScrollBar()->maximum(), kLines - 30);
  for (int target : {0, 63, 64, 65, 12345, kLines - 40}) {
    SCOPED_TRACE(target);
    edit.LineScroll(target - edit.FirstVisibleLine());
    edit.viewport()->repaint();
    EXPECT_EQ(edit.FirstVisibleLine(), target);
    const QRect row = edit.FirstRow(target);
    EXPECT_NEAR(row.top(), edit.viewport()->y(), 5);  // the document margin above line 0
    EXPECT_EQ(edit.FirstRow(target + 1).top(), row.top() + row.height());
    EXPECT_EQ(edit.LineBottom(target), row.top() + row.height());
    // The caret put on the line stands on its row.
    EXPECT_NEAR(edit.PosFromChar(edit.LineIndex(target)).y(), row.top(), 2);
  }
}

TEST(RichEditPacked, AMillionShortLinesTakeAFewBytesALine) {
  RichEdit edit;
  edit.resize(400, 300);
  edit.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  constexpr int kLines = 1000000;
  auto inUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
  QString text = QStringLiteral("漢字\n").repeated(kLines);
  const std::size_t before = inUse();
  edit.SetText(std::move(text));
  edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
  edit.viewport()->repaint();
  EXPECT_TRUE(edit.PackedLines());
  EXPECT_EQ(edit.LineCount(), kLines);
  EXPECT_EQ(edit.FirstVisibleLine() + 1, edit.verticalScrollBar()->maximum() + 1);
  // The text itself is 6 bytes a line; a paragraph a line would be some 200.
  EXPECT_LT(inUse(), before + std::size_t(kLines) * 30);
}

}  // namespace
}  // namespace kanasoe
