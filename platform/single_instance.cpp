#include "platform/single_instance.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace kanasoe {

namespace {

// The message: a version, then the files; the answer: one byte.
constexpr qint32 kMessageVersion = 1;
constexpr char kTaken = 'K';
// A message larger than this is not ours.
constexpr qint64 kMaxMessage = 1 << 20;

}  // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder) {
  QString dir = folder;
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  path_ = QDir(dir).filePath(name + QStringLiteral(".lock"));
  socketPath_ = QDir(dir).filePath(name + QStringLiteral(".socket"));
  lock_ = std::make_unique<QLockFile>(path_);
  // Never take over a lock because of its age: only a dead owner frees it.
  lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::TryAcquire() {
  if (lock_->isLocked()) return true;
  return lock_->tryLock(0);
}

bool SingleInstance::Listen(std::function<void(const QStringList&)> received, QString* error) {
  if (!lock_->isLocked()) {
    if (error) *error = QStringLiteral("the name is not held");
    return false;
  }
  server_ = std::make_unique<QLocalServer>();
  // Only this user may talk to it (where the folder itself is not private).
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // Holding the lock, any socket left there belongs to a copy that died.
  QLocalServer::removeServer(socketPath_);
  if (!server_->listen(socketPath_)) {
    if (error) *error = server_->errorString();
    server_.reset();
    return false;
  }
  QLocalServer* server = server_.get();
  QObject::connect(server, &QLocalServer::newConnection, server, [server, received] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, received] {
        if (socket->bytesAvailable() > kMaxMessage) {
          socket->abort();
          return;
        }
        QDataStream in(socket);
        in.startTransaction();
        qint32 version = 0;
        QStringList files;
        in >> version >> files;
        if (!in.commitTransaction()) return;  // the rest is still on its way
        if (version != kMessageVersion) {
          socket->abort();
          return;
        }
        // Answer first: the later start ends while this copy asks its
        // questions, which it does from the event loop, not from here.
        socket->write(&kTaken, 1);
        socket->flush();
        socket->disconnectFromServer();
        QMetaObject::invokeMethod(
            socket->parent(), [received, files] { received(files); }, Qt::QueuedConnection);
      });
    }
  });
  return true;
}

bool SingleInstance::SendToRunning(const QStringList& files, int timeoutMs) const {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(timeoutMs)) return false;
  QByteArray message;
  {
    QDataStream out(&message, QIODevice::WriteOnly);
    out << kMessageVersion << files;
  }
  if (socket.write(message) != message.size()) return false;
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  while (socket.bytesAvailable() < 1) {
    if (!socket.waitForReadyRead(timeoutMs)) return false;
  }
  char answer = 0;
  return socket.getChar(&answer) && answer == kTaken;
}

}  // namespace kanasoe
