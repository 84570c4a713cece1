/*
 * Shows the list with an invisible break mark after each comma, takes the marks out when the text
 * is read back, and turns a click into a line number from the digits around the caret. It also
 * holds its height to whole rows: the row count is fixed once from a wished height, and a font
 * change resizes the box to that same count.
 */
#include "widgets/failed_lines_box.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <cmath>
#include <QTextBlock>
#include <QTextOption>

namespace kanasoe {

namespace {

// A break may come after it, and it takes no room.
constexpr QChar kBreakHere(0x200B);

}  // namespace

FailedLinesBox::FailedLinesBox(QWidget* parent) : QPlainTextEdit(parent) {
  setWordWrapMode(QTextOption::WordWrap);  // breaks only where the list allows one
  viewport()->setCursor(Qt::PointingHandCursor);
}

void FailedLinesBox::SetList(const QString& text) {
  QString shown = text;
  shown.replace(QLatin1Char(','), QStringLiteral(",") + kBreakHere);
  setPlainText(shown);
}

QString FailedLinesBox::List() const {
  QString text = toPlainText();
  text.remove(kBreakHere);
  return text;
}

int FailedLinesBox::NumberAt(int position) const {
  const QTextBlock block = document()->findBlock(position);
  if (!block.isValid() || block.blockNumber() == 0) return 0;  // the heading
  const QString text = block.text();
  int start = std::min(position - block.position(), int(text.size()));
  // Grows both ways from the caret, so a click inside or at either end of a number finds all of
  // it: between the 1 and the 2 of "12" gives 12. With no digit on either side the result is 0.
  int end = start;
  while (start > 0 && text.at(start - 1).isDigit()) --start;
  while (end < text.size() && text.at(end).isDigit()) ++end;
  return start < end ? text.mid(start, end - start).toInt() : 0;
}

int FailedLinesBox::HeightForRows(int rows) const {
  const int chrome = 2 * frameWidth() + 2 * int(document()->documentMargin());
  return rows * QFontMetrics(font()).lineSpacing() + chrome;
}

void FailedLinesBox::SetRowsFor(int height) {
  const int chrome = HeightForRows(0);
  // The nearest whole number of rows, at least one: with rows of 20 pixels and 10 of chrome, 75
  // gives 65 / 20 = 3.25, so 3 rows and a height of 70.
  rows_ = std::max(1, int(std::lround(double(height - chrome) / QFontMetrics(font()).lineSpacing())));
  resize(width(), HeightForRows(rows_));
}

void FailedLinesBox::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  // rows_ stays 0 until SetRowsFor has run; till then a font change leaves the height alone.
  if (event->type() != QEvent::FontChange || rows_ == 0 || height() == HeightForRows(rows_)) return;
  resize(width(), HeightForRows(rows_));
  emit HeightChanged();
}

void FailedLinesBox::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  // The base class has dealt with the release by now; a drag that left text selected is no click
  // on a number.
  if (event->button() != Qt::LeftButton || textCursor().hasSelection()) return;
  const QTextCursor at = cursorForPosition(event->position().toPoint());
  // The character left of the caret or right of it, whichever is a digit.
  const int number = NumberAt(at.position());
  if (number > 0) emit LineClicked(number - 1);
}

}  // namespace kanasoe
