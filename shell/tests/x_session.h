// A private X server for tests that need the real clipboard, key state and
// window manager: Xvfb on a free display, optionally openbox, and the
// programs that act as another user's desktop (xclip, xdotool).
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace kanasoe {

class XSession {
 public:
  ~XSession();
  // Starts Xvfb (and openbox when `windowManager`) and points DISPLAY at it.
  // False, with Error() saying why, when the server cannot start.
  bool Start(bool windowManager);
  QString Error() const { return error_; }
  bool HasWindowManager() const { return windowManagerRunning_; }

  // Runs a program on the display to its end (at most `timeoutMs`); its
  // standard output, or nothing when it failed.
  static std::optional<QString> Run(const QString& program, const QStringList& args,
                                    const QByteArray& input = {}, int timeoutMs = 10000);

 private:
  bool WaitForWindowManager(int timeoutMs);
  QProcess server_;
  QProcess windowManager_;
  bool windowManagerRunning_ = false;
  QString error_;
};

// Waits until `window` is shown on the display. A window mapped while the
// window manager is still settling after its start is now and then never
// exposed: it is mapped once more.
bool WaitUntilExposed(QWidget& window);

// A test program's main: runs its tests on `session` (Xvfb with openbox)
// inside the application. Without an X server they run offscreen with
// `skipReason` set, for each test to skip on; under CI that is a failure.
// `tests` names them in the messages ("capture tests").
int RunTestsOnXServer(int argc, char** argv, const char* tests, XSession& session,
                      QString& skipReason);

}  // namespace kanasoe
