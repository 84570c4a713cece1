/*
 * Derives the paper size, text area and line grid from the page settings, and maps paper names to
 * sizes and back. The layout and the painters both call Geometry, so the same settings give them
 * the same page.
 */
#include "page/page_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kanasoe::page {

void PaperMm(Paper paper, double& width, double& height) {
  switch (paper) {
    case Paper::A4: width = 210, height = 297; return;
    case Paper::B5: width = 182, height = 257; return;
    case Paper::A5: width = 148, height = 210; return;
  }
  // A value outside the enum counts as A4, as in PaperName.
  width = 210, height = 297;
}

PageGeometry Geometry(const PageSettings& s) {
  PageGeometry g;
  double w = 0, h = 0;
  PaperMm(s.PaperSize, w, h);
  if (s.Landscape) std::swap(w, h);
  g.Width = w * kPointsPerMm;
  g.Height = h * kPointsPerMm;
  // Margins never eat more than the paper's smaller side leaves for a few lines.
  const double margin = std::clamp(s.MarginMm, 0.0, std::min(w, h) / 3) * kPointsPerMm;
  g.Content = {margin, margin, g.Width - 2 * margin, g.Height - 2 * margin};
  const bool vertical = s.Writing == Direction::Vertical;
  g.LineLength = vertical ? g.Content.Height : g.Content.Width;
  const double block = vertical ? g.Content.Width : g.Content.Height;
  const double band = s.FontSize * (1 + s.ReadingScale);  // text and readings
  g.LinePitch = band + s.FontSize * s.LineGap;
  g.CharsPerLine = std::max(1, int(std::floor(g.LineLength / s.FontSize + 1e-9)));
  // The last line needs no gap after it, so its band is taken off first and counted back as one
  // line. A4 with the defaults leaves a block of 728.5, a band of 18 and a pitch of 24:
  // floor(29.6) + 1 = 30 lines.
  g.LinesPerPage = std::max(1, int(std::floor((block - band) / g.LinePitch + 1e-9)) + 1);
  return g;
}

const char* PaperName(Paper paper) {
  switch (paper) {
    case Paper::A4: return "A4";
    case Paper::B5: return "B5";
    case Paper::A5: return "A5";
  }
  return "A4";
}

bool PaperFromName(std::string_view name, Paper& paper) {
  for (Paper p : {Paper::A4, Paper::B5, Paper::A5}) {
    const std::string_view known = PaperName(p);
    if (name.size() == known.size() &&
        std::equal(name.begin(), name.end(), known.begin(),
                   [](char a, char b) { return std::toupper((unsigned char)a) == b; })) {
      // `paper` is set only on a match; otherwise the caller's value stays.
      paper = p;
      return true;
    }
  }
  return false;
}

}  // namespace kanasoe::page
