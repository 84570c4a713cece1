// A long text put into the box is laid out whole in the background, however
// tall it is: the document's own timer steps stalled past some millions of
// pixels, leaving the scroll range short of the text for minutes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFontMetricsF>
#include <QScrollBar>

#include "platform/rich_edit.h"

namespace kanasoe {
namespace {

TEST(RichEditLayout, TallTextIsLaidOutWholeInTheBackground) {
  RichEdit edit;
  QFont font = edit.font();
  font.setPixelSize(100);
  edit.SetFont(font);
  edit.resize(400, 300);
  edit.show();
  constexpr int kLines = 100000;  // over 10 million pixels
  edit.SetText(QString(kLines, QLatin1Char('\n')));
  const double tall = kLines * QFontMetricsF(font).lineSpacing() * 0.9;
  // Not a speed check: the deadline only ends a layout that does not finish.
  const QDeadlineTimer guard(120000);
  while (edit.verticalScrollBar()->maximum() < tall && !guard.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_GE(edit.verticalScrollBar()->maximum(), tall);
  // Places are still found from the top, and the caret stays in the box.
  edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum() / 2);
  EXPECT_GT(edit.FirstVisibleLine(), kLines / 3);
  EXPECT_LT(edit.FirstVisibleLine(), kLines * 2 / 3);
}

}  // namespace
}  // namespace kanasoe
