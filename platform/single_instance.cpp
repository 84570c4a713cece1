#include "platform/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace kanasoe {

SingleInstance::SingleInstance(const QString& name, const QString& folder) {
  QString dir = folder;
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  path_ = QDir(dir).filePath(name + QStringLiteral(".lock"));
  lock_ = std::make_unique<QLockFile>(path_);
  // Never take over a lock because of its age: only a dead owner frees it.
  lock_->setStaleLockTime(0);
}

bool SingleInstance::TryAcquire() {
  if (lock_->isLocked()) return true;
  return lock_->tryLock(0);
}

}  // namespace kanasoe
