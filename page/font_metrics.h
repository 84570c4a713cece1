// The font measures the layout needs, behind an interface so that the
// layout can be tested with a fixed-width fake and painted with a real font.
#pragma once

namespace kanasoe::page {

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // How far `c` moves the pen when set horizontally at `size` points.
  virtual double Advance(char32_t c, double size) const = 0;
  // The em box's extent above and below the baseline at `size` points
  // (together `size` for CJK fonts); the baseline sits Ascent below a cell's top.
  virtual double Ascent(double size) const = 0;
  virtual double Descent(double size) const = 0;
};

}  // namespace kanasoe::page
