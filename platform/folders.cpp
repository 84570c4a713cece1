#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace kanasoe {

namespace {
QString WithSlash(QString path) {
  if (!path.endsWith('/')) path += '/';
  return path;
}
}  // namespace

QString ProgramFolder() { return WithSlash(QCoreApplication::applicationDirPath()); }

QString StandardDataFolder() {
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty()) documents = QDir::homePath();
  return WithSlash(documents) + QStringLiteral("朝凪舎/KanasoeData/");
}

bool EnsureFolder(const QString& folder) { return QDir().mkpath(folder); }

}  // namespace kanasoe
