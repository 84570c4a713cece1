/*
 * Works out where the line numbers stand beside the editor, holds them as labels over a framed
 * picture, and paints both. LabelsFor only computes: the caller resets the picture and hands the
 * labels back through AddLabel. Once Follow is set up, a reflow of the editor's rows is reported
 * through one queued signal, and the owner then draws the labels anew.
 */
#include "widgets/line_number_gutter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "widgets/rich_edit.h"

namespace kanasoe {

namespace {

// Space between a label and the frame's right edge.
constexpr int kRightMargin = 4;

}  // namespace

LineNumberGutter::LineNumberGutter(QWidget* parent) : QWidget(parent) {}

void LineNumberGutter::ResetPicture() {
  // The picture has the size of this moment, so a resized gutter needs another reset for its frame
  // to fit.
  picture_ = QPixmap(size());
  picture_.fill(Qt::white);
  QPainter p(&picture_);
  p.setPen(Qt::black);
  p.drawRect(0, 0, width() - 1, height() - 1);
  labels_.clear();
  update();
}

void LineNumberGutter::AddLabel(const QString& text, QPoint topLeft) {
  labels_.push_back({text, topLeft});
  update();
}

// Set before LabelsFor, which measures with this font; labels already added keep their old
// positions.
void LineNumberGutter::SetLabelStyle(const QFont& font, const QColor& background) {
  labelFont_ = font;
  labelBackground_ = background;
}

std::vector<LineNumberGutter::Label> LineNumberGutter::LabelsFor(const RichEdit& editor) const {
  std::vector<Label> labels;
  const QFontMetrics metrics(labelFont_);
  const int count = editor.LineCount();
  const int first = editor.FirstVisibleLine();
  // Lines count from 0, so the numbers shown are at 0, 4, 9, 14 and so on. From a first visible
  // line of 7 this gives 7 + (4 - 2) = 9, labelled 10; from 4 it gives 4 itself.
  int line = first == 0 ? 0 : first + (4 - first % 5);
  while (line < count) {
    const QRect row = editor.FirstRow(line);
    const int top = row.top();
    const int rowHeight = row.height();
    if (top >= height()) break;
    // A row cut by the top edge carries no number: it would stand half out.
    if (top >= editor.viewport()->y()) {
      const QString number = QString::number(line + 1);
      // With a width of 60 and a number 21 wide, x is 60 - 1 - 4 - 21 = 34. The lower bound of 1
      // keeps a number too wide for the gutter off the left frame line.
      const int x = std::max(1, width() - 1 - kRightMargin - metrics.horizontalAdvance(number));
      const int y = top + qRound((rowHeight - metrics.height()) / 2.0);
      labels.push_back({number, QPoint(x, y)});
    }
    line = line == 0 ? 4 : line + 5;
  }
  return labels;
}

void LineNumberGutter::Follow(const RichEdit& editor) {
  auto* layout = editor.document()->documentLayout();
  // The present width is the starting point, so only a later change counts as a reflow.
  followedWidth_ = layout->documentSize().width();
  // The text's width changes when a font or a key widens it, its height also
  // with every typed line: only the width tells of a reflow.
  connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, [this](const QSizeF& size) {
    if (size.width() == followedWidth_) return;
    followedWidth_ = size.width();
    NoteReflow();
  });
  connect(&editor, &RichEdit::RowsReflowed, this, &LineNumberGutter::NoteReflow);
}

void LineNumberGutter::NoteReflow() {
  // Several reflows before the event loop runs share one signal. It is queued so that the owner
  // reads the rows after the change under way, not in the middle of it.
  if (reflowPending_) return;
  reflowPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // ReflowHandled() clears the flag but cannot take back the queued call, which ends here
        // instead.
        if (!reflowPending_) return;  // drawn meanwhile
        reflowPending_ = false;
        emit EditorReflowed();
      },
      Qt::QueuedConnection);
}

int LineNumberGutter::WidthFor(const QFont& editorFont, const QFont& labelFont, int digitCount) {
  const QString digits(std::max(digitCount, 6), QLatin1Char('0'));
  return std::max(QFontMetrics(editorFont).horizontalAdvance(digits),
                  QFontMetrics(labelFont).horizontalAdvance(digits) + kRightMargin) +
         10;
}

void LineNumberGutter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
  p.setFont(labelFont_);
  const QFontMetrics metrics(labelFont_);
  // Nothing is drawn over the frame.
  p.setClipRect(rect().adjusted(1, 1, -1, -1));
  for (const Label& label : labels_) {
    const QRect box(label.topLeft, QSize(metrics.horizontalAdvance(label.text), metrics.height()));
    p.fillRect(box, labelBackground_);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop, label.text);
  }
}

}  // namespace kanasoe
