// Which window system the program runs on. Capture needs the X server: the
// global key state cannot be read under Wayland. So in a Wayland session
// with XWayland the program runs on X11 (xcb) unless the user chose a
// platform; with no X display it runs without capture. A quiet batch shows
// nothing and must run where there is no display at all: offscreen.
#pragma once

#include <QString>

namespace kanasoe {

struct SessionEnvironment {
  QString QtPlatform;      // QT_QPA_PLATFORM
  QString WaylandDisplay;  // WAYLAND_DISPLAY
  QString X11Display;      // DISPLAY
  QString SessionType;     // XDG_SESSION_TYPE
  bool QuietBatch = false;  // the command line asks for a batch that shows nothing
};

// The Qt platform to ask for; empty leaves Qt's own choice.
QString ChooseQtPlatform(const SessionEnvironment& session);

// Reads the environment and sets QT_QPA_PLATFORM as chosen; call before the
// application object is made.
void ChooseQtPlatformForCapture(bool quietBatch = false);

}  // namespace kanasoe
