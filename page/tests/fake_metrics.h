// Fixed-width metrics for layout tests: everything from the CJK blocks on is
// one em wide, everything before half an em; the baseline at 0.88 em.
#pragma once

#include "page/font_metrics.h"

namespace kanasoe::page {

class FakeMetrics : public FontMetrics {
 public:
  double Advance(char32_t c, double size) const override { return c >= 0x1100 ? size : size / 2; }
  double Ascent(double size) const override { return size * 0.88; }
  double Descent(double size) const override { return size * 0.12; }
};

}  // namespace kanasoe::page
