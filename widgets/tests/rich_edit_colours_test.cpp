// Colours given to many ranges: the lines in view show them at once, the
// document's formats follow later, and what is saved, copied, undone and
// redone is the same byte for byte as when they go in at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "rtf/qt/rich_text_rtf.h"
#include "widgets/rich_edit.h"

namespace kanasoe {
namespace {

constexpr int kLines = 300;

QString Before() {
  QStringList lines;
  for (int i = 0; i < kLines; ++i) lines << QStringLiteral("漢字と字%1を書く").arg(i);
  return lines.join('\n');
}

QString After() {
  QStringList lines;
  for (int i = 0; i < kLines; ++i) lines << QStringLiteral("漢字<かんじ>と字<じ>%1を書<か>く").arg(i);
  return lines.join('\n');
}

// The readings of After(), line by line.
std::vector<RichEdit::Range> Readings(const RichEdit& edit) {
  std::vector<RichEdit::Range> ranges;
  const std::vector<int> starts = edit.LineStarts();
  for (int i = 0; i < kLines; ++i) {
    const QString line = edit.LineText(i);
    for (int at = 0; (at = int(line.indexOf('<', at))) >= 0; ++at)
      ranges.push_back({starts[std::size_t(i)] + at, int(line.indexOf('>', at)) - at + 1});
  }
  return ranges;
}

QColor ColourAt(const RichEdit& edit, int position) {
  QTextCursor c(edit.document());
  c.setPosition(position + 1);
  return c.charFormat().foreground().color();
}

QByteArray Rtf(const RichEdit& edit) { return WriteRtfFromDocument(*edit.document(), edit.PackedLines()); }

void Settle(RichEdit& edit) {
  for (int i = 0; i < 1000 && edit.ColoursPending(); ++i) QApplication::processEvents();
}

struct Box {
  explicit Box(bool deferred, bool packed) {
    edit.resize(400, 300);
    edit.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&edit));
    if (packed) edit.SetPackingFrom(100);
    edit.SetDeferColoursFrom(deferred ? 1 : 1u << 30);
    edit.SetText(Before());
    {
      RichEdit::UndoStep step(edit);
      edit.ReplaceText(After());
      edit.ColorRanges(Readings(edit), Qt::red);
    }
  }
  RichEdit edit;
};

// What a reader sees at each turn: the copy first (while colours may be
// pending), then the saved RTF, after undo and after redo.
std::vector<QByteArray> Readings(Box& box) {
  std::vector<QByteArray> seen;
  box.edit.selectAll();
  box.edit.copy();
  seen.push_back(QApplication::clipboard()->mimeData()->html().toUtf8());
  seen.push_back(QApplication::clipboard()->text().toUtf8());
  box.edit.ApplyColours();  // as a save does first
  seen.push_back(Rtf(box.edit));
  box.edit.undo();
  seen.push_back(Rtf(box.edit));
  box.edit.redo();
  seen.push_back(Rtf(box.edit));
  seen.push_back(box.edit.document()->isUndoAvailable() ? "undo" : "no undo");
  return seen;
}

TEST(RichEditColours, DeferredColoursAreCopiedSavedUndoneAndRedoneAsAtOnce) {
  for (const bool packed : {false, true}) {
    SCOPED_TRACE(packed);
    Box atOnce(false, packed), deferred(true, packed);
    ASSERT_FALSE(atOnce.edit.ColoursPending());
    ASSERT_TRUE(deferred.edit.ColoursPending());
    EXPECT_EQ(Readings(deferred), Readings(atOnce));
    EXPECT_EQ(deferred.edit.LineCount(), kLines);
    EXPECT_EQ(deferred.edit.PackedLines(), packed);
  }
}

TEST(RichEditColours, TheLinesInViewShowThemBeforeTheDocumentHoldsThem) {
  Box box(true, false);
  box.edit.viewport()->repaint();
  const QTextBlock first = box.edit.document()->firstBlock();
  ASSERT_TRUE(box.edit.ColoursPending());
  EXPECT_EQ(ColourAt(box.edit, 2), QColor(Qt::black));  // not in the document yet
  const QList<QTextLayout::FormatRange> shown = first.layout()->formats();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0].start, 2);
  EXPECT_EQ(shown[0].length, 5);
  EXPECT_EQ(shown[0].format.foreground().color(), QColor(Qt::red));
  // A line far below the view is left alone.
  EXPECT_TRUE(box.edit.document()->findBlockByNumber(kLines - 1).layout()->formats().isEmpty());

  Settle(box.edit);
  EXPECT_FALSE(box.edit.ColoursPending());
  EXPECT_EQ(ColourAt(box.edit, 2), QColor(Qt::red));
  EXPECT_EQ(ColourAt(box.edit, 0), QColor(Qt::black));
  EXPECT_TRUE(first.layout()->formats().isEmpty());  // drawn from the document now
}

// The part of a view's picture that the other box's view covers too (one
// may show its scroll bar already, narrowing its view).
QImage Common(const QImage& picture, const RichEdit& other) {
  const QSize size = picture.size().boundedTo(other.viewport()->size() * picture.devicePixelRatio());
  return picture.copy(QRect(QPoint(0, 0), size));
}

// What the view draws from its extra formats is what it draws from the
// document's own, pixel for pixel, at the top and scrolled.
TEST(RichEditColours, TheViewLooksTheSameBeforeAndAfterTheDocumentHoldsThem) {
  Box atOnce(false, false), deferred(true, false);
  for (const int scroll : {0, 120}) {
    SCOPED_TRACE(scroll);
    atOnce.edit.verticalScrollBar()->setValue(scroll);
    deferred.edit.verticalScrollBar()->setValue(scroll);
    ASSERT_TRUE(deferred.edit.ColoursPending());
    const QImage shown = deferred.edit.viewport()->grab().toImage();
    EXPECT_TRUE(deferred.edit.ColoursPending());  // drawn, not put in
    int red = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) red += qRed(shown.pixel(x, y)) > 200 && qGreen(shown.pixel(x, y)) < 80;
    EXPECT_GT(red, 100);  // the readings are there, in red
    EXPECT_EQ(Common(shown, atOnce.edit), Common(atOnce.edit.viewport()->grab().toImage(), deferred.edit));
  }
  Settle(deferred.edit);
  EXPECT_EQ(Common(deferred.edit.viewport()->grab().toImage(), atOnce.edit),
            Common(atOnce.edit.viewport()->grab().toImage(), deferred.edit));
}

TEST(RichEditColours, AKeyFinishesThemIntoTheirStepFirst) {
  std::vector<QByteArray> seen[2];
  for (const bool deferred : {false, true}) {
    Box box(deferred, false);
    box.edit.SetSel(0, 0);
    QTest::keyClick(&box.edit, Qt::Key_A);
    EXPECT_FALSE(box.edit.ColoursPending());
    seen[deferred].push_back(Rtf(box.edit));
    box.edit.undo();  // the key
    seen[deferred].push_back(Rtf(box.edit));
    box.edit.undo();  // the rewrite and its colours
    seen[deferred].push_back(Rtf(box.edit));
    EXPECT_EQ(box.edit.Text(), Before());
  }
  EXPECT_EQ(seen[1], seen[0]);
}

TEST(RichEditColours, AnEditNobodyAnnouncedMovesThemWithTheText) {
  Box box(true, false);
  QTextCursor at(box.edit.document());
  at.insertText(QStringLiteral("前"));  // before the first reading
  at.setPosition(box.edit.LineIndex(1) + 3);
  at.setPosition(box.edit.LineIndex(1) + 5, QTextCursor::KeepAnchor);
  at.removeSelectedText();  // into the middle of the second line's first reading
  Settle(box.edit);
  EXPECT_EQ(ColourAt(box.edit, 2), QColor(Qt::black));
  EXPECT_EQ(ColourAt(box.edit, 3), QColor(Qt::red));
  EXPECT_EQ(ColourAt(box.edit, 7), QColor(Qt::red));
  EXPECT_EQ(ColourAt(box.edit, 8), QColor(Qt::black));
  const int second = box.edit.LineIndex(1);
  EXPECT_EQ(ColourAt(box.edit, second + 2), QColor(Qt::red));  // what was left of it: <じ>
  EXPECT_EQ(ColourAt(box.edit, second + 4), QColor(Qt::red));
  EXPECT_EQ(ColourAt(box.edit, second + 5), QColor(Qt::black));
}

}  // namespace
}  // namespace kanasoe
