/*
 * Measures widths with Qt at kReferencePixels and scales them linearly to the size asked for.
 * Advance keeps what it has measured, in a table below U+10000 and in a map from there on;
 * TextAdvance measures afresh at each call.
 */
#include "page/qt/qt_font_metrics.h"

#include <QString>
#include <cmath>
#include <limits>

namespace kanasoe::page {

QFont PageFont(const QString& family) {
  QFont font(family);
  font.setPixelSize(kReferencePixels);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

QtFontMetrics::QtFontMetrics(const QString& family) : font_(PageFont(family)), metrics_(font_) {}

double QtFontMetrics::Advance(char32_t c, double size) const {
  if (c < 0x10000) {
    // The table is made at the first BMP character, 65536 doubles, so every c below 0x10000 is a
    // valid index.
    if (bmp_.empty()) bmp_.assign(0x10000, std::numeric_limits<double>::quiet_NaN());
    double& advance = bmp_[c];
    if (std::isnan(advance)) {
      const char16_t one = char16_t(c);
      advance = metrics_.horizontalAdvance(QString(QChar(one)));
    }
    return advance * size / kReferencePixels;
  }
  auto it = advances_.find(c);
  if (it == advances_.end()) {
    const char32_t one[] = {c};
    it = advances_.emplace(c, metrics_.horizontalAdvance(QString::fromUcs4(one, 1))).first;
  }
  return it->second * size / kReferencePixels;
}

double QtFontMetrics::TextAdvance(const QString& text, double size) const {
  return metrics_.horizontalAdvance(text) * size / kReferencePixels;
}

}  // namespace kanasoe::page
