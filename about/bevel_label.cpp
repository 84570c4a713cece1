/*
 * Draws a label's caption several times at small diagonal shifts so that it looks raised or
 * sunken. The setters store the colours, type and width and ask for a repaint; paintEvent then
 * gets a list of layers from Layers, which passes the current state to the free function
 * BevelLayers, and draws them in list order. The order matters because later layers cover earlier
 * ones, and the unshifted text comes last on an enabled label.
 */
#include "about/bevel_label.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace kanasoe {

QColor MixColors(const QColor& a, const QColor& b) {
  // Each sum is at most 510, so half of it fits a channel again; 255 and 128 give 383 >> 1 = 191.
  // Alpha is not carried over, and the result is opaque.
  return QColor((a.red() + b.red()) >> 1, (a.green() + b.green()) >> 1, (a.blue() + b.blue()) >> 1);
}

std::vector<BevelLayer> BevelLayers(TBevelType type, unsigned width, const QColor& font,
                                    const QColor& highLight, const QColor& shadow, bool mix,
                                    bool enabled, const QColor& grayText) {
  if (!enabled) return {{QColor(255, 255, 255), {0, 0}}, {grayText, {-1, -1}}};
  const QColor h = mix ? MixColors(font, highLight) : highLight;
  const QColor s = mix ? MixColors(font, shadow) : shadow;
  // A width of 0 counts as 1 here too, for callers that do not come through SetBevelWidth.
  const int n = static_cast<int>(std::max(1u, width));
  std::vector<BevelLayer> layers;
  switch (type) {
    case btLeftTop:
      // The shade is repeated at every step up to the width, so it forms a solid edge; the light
      // is a single step on the opposite side.
      for (int i = n; i >= 1; --i) layers.push_back({s, {-i, -i}});
      layers.push_back({h, {1, 1}});
      break;
    case btRightBottom:
      layers.push_back({h, {-1, -1}});
      for (int i = 1; i <= n; ++i) layers.push_back({s, {i, i}});
      break;
    case btRightTop:
      for (int i = n; i >= 1; --i) layers.push_back({s, {i, -i}});
      layers.push_back({h, {-1, 1}});
      break;
    case btLeftBottom:
      layers.push_back({h, {1, -1}});
      for (int i = 1; i <= n; ++i) layers.push_back({s, {-i, i}});
      break;
    case btNone:
      break;
  }
  layers.push_back({font, {0, 0}});
  return layers;
}

QString BevelCaption(const QString& caption) {
  QString text = caption;
  const qsizetype at = text.indexOf(QLatin1Char('&'));
  if (at >= 0) text.remove(at, 1);
  return text;
}

}  // namespace kanasoe

using namespace kanasoe;

TBevelLabel::TBevelLabel(QWidget* parent) : QLabel(parent) {
  resize(125, 26);
  QFont font = this->font();
  font.setPointSize(20);
  font.setBold(true);
  setFont(font);
  SetFontColor(QColor(0, 128, 128));  // teal
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TBevelLabel::SetHighLightColor(const QColor& color) {
  if (color == FHighLight) return;
  FHighLight = color;
  update();
}

void TBevelLabel::SetShadowColor(const QColor& color) {
  if (color == FShadow) return;
  FShadow = color;
  update();
}

void TBevelLabel::SetBevelType(TBevelType type) {
  if (type == FBevelType) return;
  FBevelType = type;
  update();
}

void TBevelLabel::SetBevelWidth(unsigned width) {
  // Raised to 1 before the comparison, so that setting 0 on a label of width 1 does not repaint.
  if (width == 0) width = 1;
  if (width == FBevelWidth) return;
  FBevelWidth = width;
  update();
}

void TBevelLabel::SetColorBrend(bool mix) {
  if (mix == FColorBrend) return;
  FColorBrend = mix;
  update();
}

QColor TBevelLabel::FontColor() const { return palette().color(QPalette::WindowText); }

void TBevelLabel::SetFontColor(const QColor& color) {
  QPalette p = palette();
  // This sets the colour for the active, inactive and disabled groups alike.
  p.setColor(QPalette::WindowText, color);
  setPalette(p);
}

std::vector<BevelLayer> TBevelLabel::Layers() const {
  // Taken from the application's palette, because SetFontColor has overwritten the disabled text
  // colour in the label's own.
  const QColor gray = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
  return BevelLayers(FBevelType, FBevelWidth, FontColor(), FHighLight, FShadow, FColorBrend,
                     isEnabled(), gray);
}

void TBevelLabel::paintEvent(QPaintEvent* event) {
  // The label's frame as usual; the caption itself is drawn by the layers.
  QFrame::paintEvent(event);
  const QString text = BevelCaption(this->text());
  QPainter painter(this);
  painter.setFont(font());
  painter.setBrush(Qt::NoBrush);
  int flags = static_cast<int>(alignment());
  if (wordWrap()) flags |= Qt::TextWordWrap;
  const QRect place = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  for (const BevelLayer& layer : Layers()) {
    painter.setPen(layer.Color);
    // No mnemonic flag is passed, so an ampersand left in the text is drawn as it stands.
    painter.drawText(place.translated(layer.Offset), flags, text);
  }
}
