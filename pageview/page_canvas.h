// One page on screen at the chosen zoom, on a grey desk.
#pragma once

#include <QWidget>
#include <memory>

#include "page/page_layout.h"
#include "page/qt/page_painter.h"

namespace kanasoe::pageview {

class PageCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit PageCanvas(QWidget* parent = nullptr);

  // `page` may be null (nothing laid out yet); it must outlive its showing.
  void Show(const page::Page* page, const page::PageSettings& settings, int zoomPercent);
  QSize sizeHint() const override;

 signals:
  void Turn(int pages);  // the wheel: +1 next, -1 previous
  void Zoom(int steps);  // the wheel with Ctrl

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  double Scale() const;  // device-independent pixels per point

  const page::Page* page_ = nullptr;
  page::PageSettings settings_;
  int zoom_ = 100;
  std::unique_ptr<page::PagePainter> painter_;
  QString family_;
};

}  // namespace kanasoe::pageview
