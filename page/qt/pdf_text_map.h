// Repairs the text a PDF gives back when copied or searched. Qt maps each
// glyph back to the lowest character that shows it, so a kanji whose glyph
// the font shares with a Kangxi radical (月 and ⽉) reads back as the
// radical, and a vertical form (︒) as itself; and it maps no glyph to a
// character beyond U+FFFF (𠮷 and 𠀋 could not be searched for). The first
// is repaired in place, with the same number of bytes, so no offset moves;
// the second needs entries added, and the file's offsets after them moved.
#pragma once

#include <QByteArray>
#include <QGlyphRun>
#include <QRawFont>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kanasoe::page {

// Rewrites the targets of every ToUnicode map (bfchar and bfrange) in `pdf`.
void RepairTextMaps(QByteArray& pdf);

// Each font's glyphs in the order first drawn: the PDF numbers a font's
// glyphs so (from 1; 0 is the missing glyph), which tells the number of the
// glyph of each character beyond U+FFFF.
class DrawnGlyphs {
 public:
  // `glyphs` drawn with the font numbered `face` (FaceOf); `beyond` is their
  // character when it is one beyond U+FFFF.
  void Drawn(int face, const QList<quint32>& glyphs, char32_t beyond);
  // The number of `raw`'s font, noted with it from now on.
  int FaceOf(const QRawFont& raw);

  struct Font {
    QRawFont Raw;
    std::vector<int> Number;                       // glyph → its number in the PDF (0: not drawn)
    std::vector<quint32> Glyph;                    // number - 1 → glyph
    std::vector<std::pair<int, char32_t>> Beyond;  // glyph numbers of characters beyond U+FFFF
  };
  const std::vector<Font>& Fonts() const { return fonts_; }

 private:
  std::vector<Font> fonts_;
};

// Adds the characters beyond U+FFFF to the ToUnicode maps in `tail`, the
// end of a PDF from where its fonts are written on (`tailStart` bytes into
// the file, its cross-reference table included), and moves the offsets the
// table and `startxref` give to where the objects now are.
void AddTextBeyondBmp(QByteArray& tail, qint64 tailStart, const DrawnGlyphs& drawn);

}  // namespace kanasoe::page
