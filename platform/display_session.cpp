/*
 * Gathers the session's variables into one struct, decides from that struct alone which Qt
 * platform to use, and writes a non-empty decision back to the environment, where Qt reads it at
 * start-up.
 */
#include "platform/display_session.h"

#include <QtGlobal>

namespace kanasoe {

QString ChooseQtPlatform(const SessionEnvironment& session) {
  // Comes first, so a platform already set wins even over a quiet batch.
  if (!session.QtPlatform.isEmpty()) return {};
  if (session.QuietBatch) return QStringLiteral("offscreen");
  const bool wayland = !session.WaylandDisplay.isEmpty() ||
                       session.SessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
  // WAYLAND_DISPLAY "wayland-0" with DISPLAY ":0" gives "xcb".
  if (wayland && !session.X11Display.isEmpty()) return QStringLiteral("xcb");
  return {};
}

void ChooseQtPlatformForCapture(bool quietBatch) {
  SessionEnvironment session;
  session.QuietBatch = quietBatch;
  session.QtPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
  session.WaylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
  session.X11Display = qEnvironmentVariable("DISPLAY");
  session.SessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
  const QString platform = ChooseQtPlatform(session);
  if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform.toLatin1());
}

}  // namespace kanasoe
