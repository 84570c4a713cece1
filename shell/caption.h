// The window caption for a document: "かなそえ-" and its path, the path
// shortened from its leading folders until it fits; the file name stays whole.
#pragma once

#include <QString>
#include <functional>

namespace kanasoe {

using TextWidth = std::function<int(const QString&)>;

// Replaces leading folders by "..." until `path` is at most `maxWidth` wide:
// "/home/user/docs/a.txt" → "/.../user/docs/a.txt" → "/.../docs/a.txt" →
// ".../a.txt" → "a.txt". A name still too wide is not cut.
QString MinimizeName(const QString& path, int maxWidth, const TextWidth& width,
                     QChar separator = QLatin1Char('/'));

// "かなそえ-" + the path shortened to clientWidth − width("かなそえ-") − 50.
QString FileCaption(const QString& path, int clientWidth, const TextWidth& width);

}  // namespace kanasoe
