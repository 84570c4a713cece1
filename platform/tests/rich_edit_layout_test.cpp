// A tall text can be scrolled over its whole length as soon as it is put in,
// and lines are found anywhere in it: only the lines in view are laid out.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>

#include "platform/rich_edit.h"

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

}  // namespace
}  // namespace kanasoe
