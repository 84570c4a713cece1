#include "platform/window_raiser.h"

#include <QGuiApplication>
#include <QWidget>

// Last: Xlib's macros clash with Qt's names.
#include <X11/Xlib.h>

namespace kanasoe {

namespace {

class QtWindowRaiser : public WindowRaiser {
 public:
  QtWindowRaiser() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) display_ = XOpenDisplay(nullptr);
  }
  ~QtWindowRaiser() override {
    if (display_) XCloseDisplay(display_);
  }
  QtWindowRaiser(const QtWindowRaiser&) = delete;
  QtWindowRaiser& operator=(const QtWindowRaiser&) = delete;

  void BringForward(QWidget& window) override {
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
    SetAbove(window, true);
  }

  void EndKeepAbove(QWidget& window) override { SetAbove(window, false); }

 private:
  // Asks the window manager, as the EWMH says: a client message to the root
  // window. Changing Qt's stays-on-top flag instead would recreate the window.
  void SetAbove(QWidget& window, bool above) {
    if (!display_ || !window.isVisible()) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window.winId());
    event.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = above ? 1 : 0;  // _NET_WM_STATE_ADD / _REMOVE
    event.xclient.data.l[1] = long(XInternAtom(display_, "_NET_WM_STATE_ABOVE", False));
    event.xclient.data.l[2] = 0;
    event.xclient.data.l[3] = 1;  // a normal application asks
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display_);
  }

  Display* display_ = nullptr;
};

}  // namespace

std::unique_ptr<WindowRaiser> CreateWindowRaiser() { return std::make_unique<QtWindowRaiser>(); }

}  // namespace kanasoe
