// Draws laid-out pages with a QPainter: on screen, on a printer, into a PDF
// or an image. The painter's transform maps points to the device.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include "page/page_layout.h"
#include "page/qt/qt_font_metrics.h"

namespace kanasoe::page {

class PagePainter {
 public:
  explicit PagePainter(const QString& family) : font_(PageFont(family)), metrics_(family) {}

  // Every glyph of `page`, in black, over what is there.
  void Paint(QPainter& painter, const Page& page) const;

 private:
  void PaintGlyph(QPainter& painter, const QTransform& base, const Glyph& glyph) const;

  QFont font_;
  QtFontMetrics metrics_;
};

// The page on white paper at `dotsPerInch`.
QImage RenderPage(const Page& page, const PageSettings& settings, double dotsPerInch);

}  // namespace kanasoe::page
