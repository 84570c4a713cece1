// A tall text can be scrolled over its whole length as soon as it is put in,
// and lines are found anywhere in it: only the lines in view are laid out.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <malloc.h>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <limits>

#include "widgets/rich_edit.h"

namespace kanasoe {
namespace {

TEST(RichEditLayout, TallTextScrollsOverItsWholeLengthAtOnce) {
  RichEdit edit;
  QFont font = edit.font();
  font.setPixelSize(100);  // over 10 million pixels in all
  edit.SetFont(font);
  edit.resize(400, 300);
  edit.show();
  constexpr int kLines = 100000;
  edit.SetText(QString(kLines, QLatin1Char('\n')));
  QCoreApplication::processEvents();
  // The bar counts rows; those that fit the view are not scrolled past.
  EXPECT_GE(edit.verticalScrollBar()->maximum(), kLines - 5);
  edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum() / 2);
  EXPECT_GT(edit.FirstVisibleLine(), kLines / 3);
  EXPECT_LT(edit.FirstVisibleLine(), kLines * 2 / 3);
  // Scrolling by lines lands on the line asked for, with its first row at the
  // top of the view.
  const int first = edit.FirstVisibleLine();
  edit.LineScroll(-1000);
  EXPECT_EQ(edit.FirstVisibleLine(), first - 1000);
  EXPECT_NEAR(edit.FirstRow(first - 1000).top(), edit.viewport()->y(), 5);
}

// The lines in view keep their shapes for the next paint; lines scrolled out
// of view give their layouts up, so memory follows the view, not the text.
TEST(RichEditLayout, OnlyTheLinesInViewKeepTheirLayouts) {
  RichEdit edit;
  edit.resize(400, 300);
  edit.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  QStringList lines;
  for (int i = 0; i < 5000; ++i) lines << QStringLiteral("漢字かな交じり文 %1").arg(i);
  edit.SetText(lines.join(QLatin1Char('\n')));
  auto kept = [&](int line) {
    const QTextLayout* layout = edit.document()->findBlockByNumber(line).layout();
    return layout->lineCount() > 0 && layout->cacheEnabled();
  };
  // Page by page to the end, as a reader would.
  QScrollBar* bar = edit.verticalScrollBar();
  while (bar->value() < bar->maximum()) {
    bar->setValue(bar->value() + bar->pageStep());
    edit.viewport()->repaint();
  }
  EXPECT_TRUE(kept(edit.FirstVisibleLine()));
  EXPECT_TRUE(kept(4999));
  EXPECT_FALSE(kept(0));
  int laidOut = 0;
  for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
    laidOut += block.layout()->lineCount() > 0;
  EXPECT_LT(laidOut, 100);
  // A line scrolled back into view is laid out again and kept.
  edit.ScrollToTop();
  edit.viewport()->repaint();
  EXPECT_TRUE(kept(0));
  EXPECT_FALSE(kept(4999));
}

// Unwrapped lines do not depend on the box's width: a resize (or a scroll bar
// coming and going) must not give each of them a layout, hundreds of bytes a
// line. Wrapped lines do flow anew.
TEST(RichEditLayout, ANewWidthLaysOutOnlyWrappedText) {
  RichEdit edit;
  edit.SetPackingFrom(std::numeric_limits<int>::max());  // a paragraph a line
  edit.resize(400, 300);
  edit.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  constexpr int kLines = 100000;
  auto inUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };  // heap and mapped blocks
  const std::size_t before = inUse();
  edit.SetText(QString(QStringLiteral("漢字\n")).repeated(kLines));
  QCoreApplication::processEvents();  // the vertical scroll bar comes
  for (int width : {300, 500, 350}) {
    edit.resize(width, 300);
    QCoreApplication::processEvents();
  }
  // The text and its lines take some 150 bytes a line; a layout for each
  // would add about 340.
  EXPECT_LT(inUse(), before + std::size_t(kLines) * 250);

  int reflows = 0;
  QObject::connect(&edit, &RichEdit::RowsReflowed, [&] { ++reflows; });
  edit.SetWordWrap(true);
  edit.SetText(QStringLiteral("漢字かな交じり文").repeated(100));
  QCoreApplication::processEvents();
  const int rows = edit.document()->firstBlock().layout()->lineCount();
  edit.resize(200, 300);
  QCoreApplication::processEvents();
  EXPECT_GT(edit.document()->firstBlock().layout()->lineCount(), rows);
  EXPECT_EQ(reflows, 2);  // word wrap switched on, then a new width
}

}  // namespace
}  // namespace kanasoe
