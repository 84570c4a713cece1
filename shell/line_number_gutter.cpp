/*
 * Paints the gutter from a framed background picture and a list of labels. ResetPicture starts a
 * new drawing and AddLabel adds to it; both only ask for a repaint, and paintEvent puts the two
 * together.
 */
#include "shell/line_number_gutter.h"

#include <QFontMetrics>
#include <QPainter>

namespace kanasoe {

LineNumberGutter::LineNumberGutter(QWidget* parent) : QWidget(parent) {}

void LineNumberGutter::ResetPicture() {
  // The picture has the widget's size at this moment; a later resize does not change it.
  picture_ = QPixmap(size());
  picture_.fill(Qt::white);
  QPainter p(&picture_);
  p.setPen(Qt::black);
  // An outline reaches one pixel beyond the given width, so 39 fills a gutter 40 wide.
  p.drawRect(0, 0, width() - 1, height() - 1);
  labels_.clear();
  update();
}

void LineNumberGutter::AddLabel(const QString& text, QPoint topLeft) {
  labels_.push_back({text, topLeft});
  update();
}

void LineNumberGutter::SetLabelStyle(const QFont& font, const QColor& background) {
  labelFont_ = font;
  labelBackground_ = background;
}

void LineNumberGutter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
  p.setFont(labelFont_);
  const QFontMetrics metrics(labelFont_);
  for (const Label& label : labels_) {
    const QRect box(label.topLeft, QSize(metrics.horizontalAdvance(label.text), metrics.height()));
    p.fillRect(box, labelBackground_);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop, label.text);
  }
}

}  // namespace kanasoe
