/*
 * Shortens a path to a measured width for the window caption. FileCaption works out the room left
 * beside the prefix and passes it to MinimizeName, which splits off drive and file name.
 * CutFirstDirectory then drops one leading folder per pass, and the result is measured again each
 * time.
 */
#include "shell/caption.h"

#include "shell/texts.h"

namespace kanasoe {

namespace {

// Drops the first folder of `dir`, leaving "..." in its place.
QString CutFirstDirectory(QString dir, QChar sep) {
  if (dir == QString(sep)) return {};
  const bool root = dir.startsWith(sep);
  if (root) dir.remove(0, 1);
  if (dir.startsWith(QLatin1Char('.'))) dir.remove(0, 4);  // an earlier ".../"
  const qsizetype next = dir.indexOf(sep);
  // For "/.../user/docs/" the steps above leave "user/docs/", and this gives ".../docs/" before
  // the root separator returns.
  dir = next >= 0 ? QStringLiteral("...") + sep + dir.mid(next + 1) : QString();
  if (root) dir.prepend(sep);
  return dir;
}

}  // namespace

QString MinimizeName(const QString& path, int maxWidth, const TextWidth& width, QChar separator) {
  qsizetype split = path.lastIndexOf(separator);
  if (const qsizetype colon = path.lastIndexOf(QLatin1Char(':')); colon > split) split = colon;
  QString dir = path.left(split + 1);
  const QString name = path.mid(split + 1);
  QString drive;
  if (dir.size() >= 2 && dir.at(1) == QLatin1Char(':')) {
    drive = dir.left(2);
    dir.remove(0, 2);
  }
  const QString elided = separator + QStringLiteral("...") + separator;
  while ((!dir.isEmpty() || !drive.isEmpty()) && width(drive + dir + name) > maxWidth) {
    if (dir == elided) {
      // Only the ellipsis is left, so the drive goes with the root: "C:/.../a.txt" becomes
      // ".../a.txt".
      drive.clear();
      dir = QStringLiteral("...") + separator;
    } else if (dir.isEmpty()) {
      drive.clear();
    } else {
      dir = CutFirstDirectory(dir, separator);
    }
  }
  return drive + dir + name;
}

QString FileCaption(const QString& path, int clientWidth, const TextWidth& width) {
  // Can be negative in a narrow window; MinimizeName then returns the bare file name.
  const int room = clientWidth - width(texts::kCaptionPrefix) - 50;
  return texts::kCaptionPrefix + MinimizeName(path, room, width);
}

}  // namespace kanasoe
