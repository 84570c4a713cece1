// Handing an address to the desktop (the web page in the About box). The
// desktop's opener (xdg-open) answers only once it has tried: when no
// program opened the address, the user is told so with the address shown,
// so that it can be copied into a browser by hand.
#pragma once

#include <QString>
#include <QUrl>

class QObject;

namespace kanasoe {

class Dialogs;

// "…を開けませんでした。" and the address on a line of its own.
QString LinkFailedMessage(const QString& failed, const QUrl& url);

// Starts `opener` on `url`. False when it could not be started at all (the
// caller says so); when it ends without success, `dialogs` shows
// LinkFailedMessage(failed, url) from the event loop, unless `context` was
// destroyed first. The opener is never stopped: it may be the browser itself.
bool OpenOnDesktop(const QUrl& url, Dialogs& dialogs, const QString& failed, QObject* context,
                   const QString& opener = QStringLiteral("xdg-open"));

}  // namespace kanasoe
