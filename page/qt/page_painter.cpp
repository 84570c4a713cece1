/*
 * Draws each glyph by giving the painter a transform that carries the origin to the glyph's pen
 * position, then drawing the text at (0, 0). One font serves all sizes, scaled per glyph from
 * kReferencePixels.
 */
#include "page/qt/page_painter.h"

#include <cmath>
#include <new>

namespace kanasoe::page {

void PagePainter::Paint(QPainter& painter, const Page& page) const {
  painter.save();
  painter.setFont(font_);
  painter.setPen(Qt::black);
  // Each glyph's transform is built on this one, so the caller's mapping to the device holds and
  // glyphs do not add up.
  const QTransform base = painter.worldTransform();
  for (const Glyph& glyph : page.Glyphs) PaintGlyph(painter, base, glyph);
  painter.setWorldTransform(base);
  painter.restore();
}

void PagePainter::PaintGlyph(QPainter& painter, const QTransform& base, const Glyph& g) const {
  const QString text = QString::fromStdU16String(g.Text);
  const double scale = g.Size / kReferencePixels;
  QTransform at;
  switch (g.Turn) {
    case GlyphTurn::Upright: {
      const double advance = metrics_.TextAdvance(text, g.Size);
      // Centres the text in its cell: an advance of 6 in a cell of 12 starts 3 in.
      at.translate(g.X + (g.Width - advance) / 2, g.Y + g.Baseline);
      at.scale(scale, scale);
      break;
    }
    case GlyphTurn::Rotated:
      // Turned a quarter clockwise: the text runs down, its top to the right.
      at.translate(g.X + g.Width - g.Baseline, g.Y);
      at.rotate(90);
      at.scale(scale, scale);
      break;
    case GlyphTurn::Across: {
      // Squeezed across when wider than the cell.
      const double advance = metrics_.TextAdvance(text, g.Size);
      // Only the width shrinks: digits 15 wide in a cell of 12 are scaled by 0.8 and keep their
      // height.
      const double squeeze = advance > g.Width ? g.Width / advance : 1.0;
      at.translate(g.X + (g.Width - advance * squeeze) / 2, g.Y + g.Baseline);
      at.scale(scale * squeeze, scale);
      break;
    }
  }
  // Qt applies the left factor first: glyph to page, then page to device.
  painter.setWorldTransform(at * base);
  painter.drawText(QPointF(0, 0), text);
}

QImage RenderPage(const Page& page, const PageSettings& settings, double dotsPerInch) {
  const PageGeometry geometry = Geometry(settings);
  const double scale = dotsPerInch / 72;
  // A4 at 96 dots per inch gives 794 × 1123 pixels.
  QImage image(int(std::lround(geometry.Width * scale)), int(std::lround(geometry.Height * scale)),
               QImage::Format_RGB32);
  if (image.isNull()) throw std::bad_alloc();
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(scale, scale);
  PagePainter(QString::fromStdU16String(settings.FontFamily)).Paint(painter, page);
  return image;
}

}  // namespace kanasoe::page
