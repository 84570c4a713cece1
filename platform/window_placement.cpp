#include "platform/window_placement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <algorithm>

namespace kanasoe {

namespace {

// What the frame adds around the window. Before a window is first shown it
// has no frame yet: a shown window of ours tells what the frames take.
QMargins FrameMargins(const QWidget& window) {
  const QWidget* shown = window.isVisible() ? &window : QApplication::activeWindow();
  if (shown && shown->isVisible()) {
    const QRect frame = shown->frameGeometry();
    const QRect inner = shown->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
  }
  return {};
}

QRect AvailableArea(const QWidget* near) {
  const QScreen* screen = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

void CentreOnScreen(QWidget& window, const QWidget* near) {
  const QRect area = AvailableArea(near ? near : &window);
  if (area.isEmpty()) return;
  const QMargins frame = FrameMargins(window);
  QRect outer = QRect(QPoint(0, 0), window.size()).marginsAdded(frame);
  outer.moveCenter(area.center());
  window.move(outer.topLeft());  // move() places the frame
}

void FitOnScreen(QWidget& window) {
  const QRect area = AvailableArea(&window);
  if (area.isEmpty()) return;
  const QMargins frame = FrameMargins(window);
  const QSize room = area.size().shrunkBy(frame);
  window.resize(window.size().boundedTo(room));
  QRect outer = QRect(window.pos(), window.size().grownBy(frame));
  outer.moveLeft(std::clamp(outer.left(), area.left(), area.right() + 1 - outer.width()));
  outer.moveTop(std::clamp(outer.top(), area.top(), area.bottom() + 1 - outer.height()));
  window.move(outer.topLeft());
}

int WidthForTitle(const QWidget& window, const QString& title) {
  QFont bold = window.font();
  bold.setBold(true);
  // The icon on the left, three buttons on the right, and the borders.
  constexpr int kFrameRoom = 130;
  return QFontMetrics(bold).horizontalAdvance(title) + kFrameRoom;
}

}  // namespace kanasoe
