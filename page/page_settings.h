// How a page is set: writing direction, paper, margins and type sizes, and
// the geometry that follows from them. Lengths are in points (1/72 inch),
// measured from the page's top-left corner.
#pragma once

#include <string>
#include <string_view>

namespace kanasoe::page {

enum class Direction { Horizontal, Vertical };  // 横書き, 縦書き (lines right to left)
enum class Paper { A4, B5, A5 };                  // B5 is the Japanese (JIS) B5

struct PageSettings {
  Direction Writing = Direction::Horizontal;
  Paper PaperSize = Paper::A4;
  bool Landscape = false;
  double MarginMm = 20;       // on every side
  double FontSize = 12;       // the text, in points
  double ReadingScale = 0.5;  // the readings' size against the text's
  double LineGap = 0.5;       // blank between lines, in the text's size
  std::u16string FontFamily = u"Noto Serif CJK JP";
  bool PageNumbers = true;    // each page's number at its foot
  bool operator==(const PageSettings&) const = default;
};

struct Rect {
  double X = 0, Y = 0, Width = 0, Height = 0;
};

// What the settings leave for the text.
struct PageGeometry {
  double Width = 0, Height = 0;  // the paper
  Rect Content;                  // inside the margins
  double LineLength = 0;         // along a line: the content's width, or height in vertical
  double LinePitch = 0;          // from one line to the next
  int CharsPerLine = 0;          // full-width characters that fit a line
  int LinesPerPage = 0;          // at least 1
};

// The paper's size in millimetres, portrait (width, height).
void PaperMm(Paper paper, double& width, double& height);
PageGeometry Geometry(const PageSettings& settings);

// Names as the command line and the settings file take them: "A4", "B5", "A5".
const char* PaperName(Paper paper);
bool PaperFromName(std::string_view name, Paper& paper);

inline constexpr double kPointsPerMm = 72.0 / 25.4;

}  // namespace kanasoe::page
