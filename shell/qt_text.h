// Text crosses between the window (QString) and the engine (std::u16string)
// only through these.
#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

#include "base/text_lines.h"

namespace kanasoe {

inline std::u16string ToU16(const QString& s) { return s.toStdU16String(); }
inline QString FromU16(std::u16string_view s) { return QString::fromUtf16(s.data(), qsizetype(s.size())); }

inline Lines ToLines(const QStringList& list) {
  Lines lines;
  lines.reserve(list.size());
  for (const QString& s : list) lines.push_back(s.toStdU16String());
  return lines;
}

inline QStringList FromLines(const Lines& lines) {
  QStringList list;
  list.reserve(qsizetype(lines.size()));
  for (const auto& s : lines) list << QString::fromStdU16String(s);
  return list;
}

}  // namespace kanasoe
