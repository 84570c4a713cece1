#include "platform/desktop_open.h"

#include <QProcess>

#include "platform/dialogs.h"

namespace kanasoe {

QString LinkFailedMessage(const QString& failed, const QUrl& url) {
  return failed + QLatin1Char('\r') + url.toString(QUrl::FullyEncoded);
}

bool OpenOnDesktop(const QUrl& url, Dialogs& dialogs, const QString& failed, QObject* context,
                   const QString& opener) {
  // No parent: a QProcess destroyed while running kills its program, and the
  // opener may run as long as the browser it started. It deletes itself
  // when it ends.
  auto* process = new QProcess;
  process->setProgram(opener);
  process->setArguments({url.toString(QUrl::FullyEncoded)});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const QString message = LinkFailedMessage(failed, url);
  Dialogs* shown = &dialogs;
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  QObject::connect(process, &QProcess::finished, context ? context : process,
                   [shown, message](int code, QProcess::ExitStatus status) {
                     if (status != QProcess::NormalExit || code != 0) shown->ShowMessage(message);
                   });
  process->start();
  if (!process->waitForStarted(5000)) {
    QObject::disconnect(process, nullptr, nullptr, nullptr);
    process->deleteLater();
    return false;
  }
  return true;
}

}  // namespace kanasoe
