// One running copy per user, found by name. The lock is a file in the user's
// runtime folder; a lock left by a copy that died is taken over. The copy
// holding the lock listens on a local socket beside it, so that a second
// start can hand over what it was asked to open instead of being lost.
#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLocalServer;

namespace kanasoe {

class SingleInstance {
 public:
  // `folder` empty: the user's runtime folder, or the temporary folder.
  explicit SingleInstance(const QString& name, const QString& folder = {});
  ~SingleInstance();

  // True when this process now holds the name; false when a live copy does.
  bool TryAcquire();
  QString LockPath() const { return path_; }
  QString SocketPath() const { return socketPath_; }

  // Once the name is held: listens for later starts. `received` gets each
  // start's message (its files; empty: just come forward) in the event loop.
  // False, with the reason in `error`, when the socket cannot be made.
  bool Listen(std::function<void(const QStringList&)> received, QString* error = nullptr);

  // From a later start: hands `files` to the copy holding the name and waits
  // up to `timeoutMs` for it to confirm. False when no copy took them.
  bool SendToRunning(const QStringList& files, int timeoutMs = 3000) const;

 private:
  QString path_;
  QString socketPath_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace kanasoe
