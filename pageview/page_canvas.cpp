/*
 * Draws a single laid-out page, borrowed by pointer, on white paper with a grey border and reports
 * wheel movements as signals. Show() stores the page, settings and zoom, resizes the widget and
 * asks for a repaint; paintEvent() then draws from that state, with sizes in points multiplied by
 * Scale().
 */
#include "pageview/page_canvas.h"

#include <QPainter>
#include <QWheelEvent>

namespace kanasoe::pageview {

namespace {
constexpr int kDesk = 16;  // grey around the paper, in pixels
}

PageCanvas::PageCanvas(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  QPalette desk = palette();
  desk.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  setPalette(desk);
}

void PageCanvas::Show(const page::Page* page, const page::PageSettings& settings, int zoomPercent) {
  page_ = page;
  const QString family = QString::fromStdU16String(settings.FontFamily);
  // The painter is reused until the font family changes, so turning pages or zooming does not
  // build a new one.
  if (!painter_ || family != family_) {
    painter_ = std::make_unique<page::PagePainter>(family);
    family_ = family;
  }
  settings_ = settings;
  zoom_ = zoomPercent;
  resize(sizeHint());
  update();
}

// A point is 1/72 inch: at 96 dpi and 150 % zoom this gives 1.5 * 96 / 72 = 2 pixels.
double PageCanvas::Scale() const { return zoom_ / 100.0 * logicalDpiX() / 72.0; }

QSize PageCanvas::sizeHint() const {
  const page::PageGeometry g = page::Geometry(settings_);
  return QSize(int(g.Width * Scale()) + 2 * kDesk, int(g.Height * Scale()) + 2 * kDesk);
}

void PageCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const page::PageGeometry g = page::Geometry(settings_);
  const double scale = Scale();
  painter.fillRect(QRectF(kDesk, kDesk, g.Width * scale, g.Height * scale), Qt::white);
  if (!page_ || !painter_) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.translate(kDesk, kDesk);
  painter.scale(scale, scale);
  painter_->Paint(painter, *page_);
}

void PageCanvas::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0) return event->ignore();
  if (event->modifiers() & Qt::ControlModifier)
    emit Zoom(delta > 0 ? 1 : -1);
  else
    emit Turn(delta < 0 ? 1 : -1);
  event->accept();
}

}  // namespace kanasoe::pageview
