/*
 * Builds the program's paths from what Qt reports about the program and the user's folders. Folder
 * paths end in a slash, so callers can append a file name directly.
 */
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kanasoe {

namespace {
QString WithSlash(QString path) {
  if (!path.endsWith('/')) path += '/';
  return path;
}
}  // namespace

QString ProgramFolder() { return WithSlash(QCoreApplication::applicationDirPath()); }

QString FindReadMe(const QString& programFolder) {
  // The second place follows the install rule in shell/CMakeLists.txt.
  const QDir program(programFolder);
  // The first match wins, so a copy beside the program hides the installed one. From /usr/bin/ the
  // second candidate cleans up to /usr/share/doc/kanasoe/ReadMe.txt.
  for (const QString& candidate :
       {program.filePath(QStringLiteral("ReadMe.txt")),
        program.filePath(QStringLiteral("../share/doc/kanasoe/ReadMe.txt"))}) {
    const QFileInfo file(candidate);
    // A folder of that name does not count.
    if (file.isFile()) return QDir::cleanPath(file.absoluteFilePath());
  }
  return QString();
}

QString StandardDataFolder() {
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty()) documents = QDir::homePath();
  return WithSlash(documents) + QStringLiteral("朝凪舎/KanasoeData/");
}

bool EnsureFolder(const QString& folder) { return QDir().mkpath(folder); }

}  // namespace kanasoe
