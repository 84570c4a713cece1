// The layout's font measures from a Qt font, each character measured once.
// One object per thread: the cache is not shared.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <unordered_map>
#include <vector>

#include "page/font_metrics.h"

namespace kanasoe::page {

// Fonts are asked for at this pixel size and scaled: sizes in points need
// not be whole numbers, and the measures do not depend on the device.
inline constexpr int kReferencePixels = 100;

// The font family at the reference size, unhinted.
QFont PageFont(const QString& family);

class QtFontMetrics : public FontMetrics {
 public:
  explicit QtFontMetrics(const QString& family);
  double Advance(char32_t c, double size) const override;
  // The ideographic em box: 0.88 em above the baseline, 0.12 below.
  double Ascent(double size) const override { return size * 0.88; }
  double Descent(double size) const override { return size * 0.12; }
  // The advance of a whole string, for 縦中横 groups.
  double TextAdvance(const QString& text, double size) const;

 private:
  QFont font_;
  QFontMetricsF metrics_;
  // At the reference size, each measured once: a table for the BMP (NaN:
  // not yet measured), a map for the rest.
  mutable std::vector<double> bmp_;
  mutable std::unordered_map<char32_t, double> advances_;
};

}  // namespace kanasoe::page
