// One running copy per user, found by name. The lock is a file in the user's
// runtime folder; a lock left by a copy that died is taken over.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace kanasoe {

class SingleInstance {
 public:
  // `folder` empty: the user's runtime folder, or the temporary folder.
  explicit SingleInstance(const QString& name, const QString& folder = {});

  // True when this process now holds the name; false when a live copy does.
  bool TryAcquire();
  QString LockPath() const { return path_; }

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace kanasoe
