/*
 * Runs a private Xvfb, optionally with openbox on it, and short helper programs against it. Start
 * reads the display number from the server and puts it into this process's environment, which
 * later child processes inherit; so it must come before anything connects to a display or calls
 * Run. The destructor ends both long-lived processes.
 */
#include "shell/tests/x_session.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <QtWidgets/qtestsupport_widgets.h>
#include <optional>

namespace kanasoe {

XSession::~XSession() {
  // The window manager is a client of the server, so it goes first. Each process gets 3 s to end
  // by itself and is then killed.
  for (QProcess* p : {&windowManager_, &server_}) {
    if (p->state() == QProcess::NotRunning) continue;
    p->terminate();
    if (!p->waitForFinished(3000)) {
      p->kill();
      p->waitForFinished(3000);
    }
  }
}

bool XSession::Start(bool windowManager) {
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
    error_ = QStringLiteral("Xvfb is not installed");
    return false;
  }
  // -displayfd: the server picks a free display and writes its number when
  // it is ready to take connections.
  server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                         QStringLiteral("-screen"), QStringLiteral("0"),
                                         QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                         QStringLiteral("tcp")});
  if (!server_.waitForStarted(5000)) {
    error_ = QStringLiteral("Xvfb did not start");
    return false;
  }
  QByteArray number;
  QDeadlineTimer deadline(15000);
  // The number may arrive in pieces; the newline marks it complete. A wait that brings nothing
  // ends the loop only if the server has stopped, otherwise the deadline does.
  while (!number.contains('\n') && !deadline.hasExpired()) {
    if (!server_.waitForReadyRead(int(deadline.remainingTime())) &&
        server_.state() != QProcess::Running)
      break;
    number += server_.readAllStandardOutput();
  }
  if (!number.contains('\n')) {
    error_ = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(server_.readAllStandardError());
    return false;
  }
  // "99\n" from the server becomes ":99".
  const QByteArray display = ':' + number.trimmed();
  qputenv("DISPLAY", display);
  qunsetenv("WAYLAND_DISPLAY");

  if (windowManager && !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
    windowManager_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    // A window manager that is absent or fails does not fail Start; callers learn of it from
    // HasWindowManager().
    windowManagerRunning_ = windowManager_.waitForStarted(5000) && WaitForWindowManager(15000);
  }
  return true;
}

bool XSession::WaitForWindowManager(int timeoutMs) {
  // A window manager that follows the EWMH announces itself on the root window.
  QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    const auto out = Run(QStringLiteral("xprop"),
                         {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    if (out && out->contains(QStringLiteral("window id"))) return true;
    // Once the window manager has exited, no announcement can come, so the rest of the time is not
    // waited out.
    if (windowManager_.state() != QProcess::Running) return false;
    QThread::msleep(20);
  }
  return false;
}

std::optional<QString> XSession::Run(const QString& program, const QStringList& args,
                                     const QByteArray& input, int timeoutMs) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted(timeoutMs)) return std::nullopt;
  if (!input.isEmpty()) p.write(input);
  // Closing the input gives the program its end of file; one that reads to the end would otherwise
  // run until the timeout.
  p.closeWriteChannel();
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished(1000);
    return std::nullopt;
  }
  // A crash or a nonzero exit code gives nothing, which stays distinct from a success that printed
  // an empty string.
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool WaitUntilExposed(QWidget& window) {
  if (QTest::qWaitForWindowExposed(&window, 10000)) return true;
  window.hide();
  window.show();
  return QTest::qWaitForWindowExposed(&window, 10000);
}

}  // namespace kanasoe
