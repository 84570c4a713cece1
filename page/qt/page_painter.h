// Draws laid-out pages with a QPainter: on screen, on a printer, into a PDF
// or an image. The painter's transform maps points to the device.
#pragma once

#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QRawFont>
#include <QPainter>
#include <QString>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "page/page_layout.h"
#include "page/qt/pdf_text_map.h"
#include "page/qt/qt_font_metrics.h"

namespace kanasoe::page {

class PagePainter {
 public:
  // `inRows`: upright glyphs in a row are drawn as one run at their size
  // (one text object for many glyphs: a PDF's way). Qt's raster painter
  // clips glyphs of small fonts so drawn, so screens draw each glyph scaled.
  explicit PagePainter(const QString& family, bool inRows = false)
      : font_(PageFont(family)), metrics_(family), inRows_(inRows) {}

  // Every glyph of `page`, in black, over what is there. With `drawn`, each
  // font's glyphs are noted in the order first drawn (for a PDF's text maps).
  void Paint(QPainter& painter, const Page& page, DrawnGlyphs* drawn = nullptr) const;

  // Whether the family, or a font standing in for it, shows every character
  // of `text` (false: some would be drawn as boxes).
  bool Shows(const std::u16string& text) const { return !Shape(text).Missing; }

 private:
  // A glyph's text shaped once at the reference size, with the font fallback
  // chose, its runs' origin on the baseline: a page draws the same few
  // thousand characters again and again.
  // One font's part of a shaped text, with what drawing it needs kept.
  struct Part {
    QGlyphRun Run;
    QList<quint32> Glyphs;
    QList<QPointF> Positions;
    mutable int Face = -1;  // in the DrawnGlyphs noted to
    mutable std::pair<double, const QRawFont*> Sized[2] = {};  // the font at a size
  };
  struct Shaped {
    std::vector<Part> Runs;
    double Advance = 0;    // at the reference size
    bool Missing = false;  // a character no font has
    char32_t Beyond = 0;   // the character, when it is a single one beyond U+FFFF
  };
  const Shaped& Shape(const std::u16string& text) const;
  bool IsRealFont(const QRawFont& font) const;
  // Upright glyphs in a row with the same font and size, drawn at once: one
  // text object for many glyphs, not one each.
  struct Row {
    const QRawFont* Font = nullptr;  // at the glyphs' size
    QList<quint32> Glyphs;
    QList<QPointF> Positions;
  };
  void AddToRow(QPainter& painter, Row& row, const Glyph& glyph, DrawnGlyphs* drawn) const;
  static void DrawRow(QPainter& painter, Row& row);
  void PaintScaled(QPainter& painter, const QTransform& base, const Glyph& glyph, DrawnGlyphs* drawn) const;
  const QRawFont* Sized(const Part& part, double size) const;
  static void Note(DrawnGlyphs* drawn, const Part& part, char32_t beyond);

  QFont font_;
  QtFontMetrics metrics_;
  bool inRows_;
  mutable std::unordered_map<std::u16string, Shaped> shaped_;
  mutable std::vector<const Shaped*> shapedChar_;  // single BMP characters, found without hashing
  mutable std::vector<std::pair<QRawFont, bool>> fonts_;  // whether each is a font, not boxes
  struct SizedFont {
    QRawFont Reference, Font;
    double Size;
  };
  mutable std::deque<SizedFont> sized_;  // kept in place: parts point at them
};

// The page on white paper at `dotsPerInch`.
QImage RenderPage(const Page& page, const PageSettings& settings, double dotsPerInch);

}  // namespace kanasoe::page
