/*
 * Turns laid-out pages into glyph runs on a QPainter. Shape lays out each text once at the
 * reference size and keeps the result, so drawing a glyph is then only scaling and placing it.
 * Upright glyphs either gather in a Row, drawn when the font changes or another kind of glyph
 * comes, or are drawn singly under a transform of their own. The const methods fill mutable caches
 * without a lock, so calls on one painter must not overlap.
 */
#include "page/qt/page_painter.h"

#include <QTextLayout>
#include <cmath>
#include <new>

namespace kanasoe::page {

void PagePainter::Paint(QPainter& painter, const Page& page, DrawnGlyphs* drawn) const {
  painter.save();
  painter.setFont(font_);
  painter.setPen(Qt::black);
  const QTransform base = painter.worldTransform();
  Row row;
  for (const Glyph& glyph : page.Glyphs) {
    if (inRows_ && glyph.Turn == GlyphTurn::Upright) {
      AddToRow(painter, row, glyph, drawn);
    } else {
      // What has gathered goes out before a glyph drawn on its own, so that glyphs reach the
      // device in page order, the order in which Note records them.
      DrawRow(painter, row);
      PaintScaled(painter, base, glyph, drawn);
    }
  }
  DrawRow(painter, row);
  painter.setWorldTransform(base);
  painter.restore();
}

const QRawFont* PagePainter::Sized(const Part& part, double size) const {
  for (const auto& [at, font] : part.Sized)
    if (font && at == size) return font;
  // The pointer handed out stands for font and size together: AddToRow compares pointers to see
  // whether a row can go on, so each pair must have a single entry in sized_.
  const QRawFont* found = nullptr;
  for (const SizedFont& known : sized_)
    if (known.Size == size && known.Reference == part.Run.rawFont()) found = &known.Font;
  if (!found) {
    QRawFont sized = part.Run.rawFont();
    sized.setPixelSize(size);
    sized_.push_back({part.Run.rawFont(), sized, size});
    found = &sized_.back().Font;
  }
  // The first size keeps slot 0 and later ones share slot 1: after sizes 12, 6 and 9 the slots
  // hold 12 and 9, and 6 is found again in sized_.
  auto& slot = part.Sized[0].second ? part.Sized[1] : part.Sized[0];
  slot = {size, found};
  return found;
}

void PagePainter::Note(DrawnGlyphs* drawn, const Part& part, char32_t beyond) {
  if (!drawn) return;
  // The number is kept with the part and not asked for again, so a painter must be given the same
  // DrawnGlyphs for as long as it lives.
  if (part.Face < 0) part.Face = drawn->FaceOf(part.Run.rawFont());
  drawn->Drawn(part.Face, part.Glyphs, beyond);
}

void PagePainter::AddToRow(QPainter& painter, Row& row, const Glyph& g, DrawnGlyphs* drawn) const {
  const Shaped& shaped = Shape(g.Text);
  const double scale = g.Size / kReferencePixels;
  const QPointF origin(g.X + (g.Width - shaped.Advance * scale) / 2, g.Y + g.Baseline);
  for (const Part& part : shaped.Runs) {
    const QRawFont* font = Sized(part, g.Size);
    if (row.Font != font) {
      DrawRow(painter, row);
      row.Font = font;
    }
    Note(drawn, part, shaped.Beyond);
    for (qsizetype i = 0; i < part.Glyphs.size(); ++i) {
      row.Glyphs.push_back(part.Glyphs[i]);
      row.Positions.push_back(origin + part.Positions[i] * scale);
    }
  }
}

void PagePainter::DrawRow(QPainter& painter, Row& row) {
  if (row.Glyphs.isEmpty()) return;
  QGlyphRun run;
  run.setRawFont(*row.Font);
  run.setGlyphIndexes(row.Glyphs);
  run.setPositions(row.Positions);
  painter.drawGlyphRun(QPointF(0, 0), run);
  row.Glyphs.clear();
  row.Positions.clear();
}

bool PagePainter::IsRealFont(const QRawFont& font) const {
  for (const auto& [known, real] : fonts_)
    if (known == font) return real;
  const bool real = font.isValid() && !font.fontTable("cmap").isEmpty();
  fonts_.emplace_back(font, real);
  return real;
}

const PagePainter::Shaped& PagePainter::Shape(const std::u16string& text) const {
  const bool one = text.size() == 1;
  if (one) {
    if (shapedChar_.empty()) shapedChar_.assign(0x10000, nullptr);
    if (const Shaped* known = shapedChar_[text[0]]) return *known;
  }
  auto it = shaped_.find(text);
  if (it != shaped_.end()) return it->second;
  Shaped shaped;
  const QString qtext = QString::fromStdU16String(text);
  QTextLayout layout(qtext, font_);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  const double ascent = line.isValid() ? line.ascent() : 0;
  for (QGlyphRun run : layout.glyphRuns()) {
    QList<QPointF> positions = run.positions();
    // The layout measures from the top of its line; taking off the ascent puts the baseline at y =
    // 0, where AddToRow and PaintScaled expect it.
    for (QPointF& p : positions) p.ry() -= ascent;
    run.setPositions(positions);
    // With no font at all Qt draws boxes of its own, a font without tables.
    if (!IsRealFont(run.rawFont())) {
      shaped.Missing = true;
      continue;
    }
    // Glyph 0 is the font's own sign for a character it lacks: the run is still drawn, but Shows
    // returns false.
    for (quint32 glyph : run.glyphIndexes()) shaped.Missing |= glyph == 0;
    Part part;
    part.Glyphs = run.glyphIndexes();
    part.Positions = run.positions();
    part.Run = std::move(run);
    shaped.Runs.push_back(std::move(part));
  }
  const QList<uint> chars = qtext.toUcs4();
  if (chars.size() == 1 && chars[0] > 0xFFFF) shaped.Beyond = chars[0];
  if (!qtext.isEmpty() && shaped.Runs.empty()) shaped.Missing = true;
  shaped.Advance = metrics_.TextAdvance(qtext, kReferencePixels);
  const Shaped& added = shaped_.emplace(text, std::move(shaped)).first->second;
  if (one) shapedChar_[text[0]] = &added;  // the map's nodes stay where they are
  return added;
}

void PagePainter::PaintScaled(QPainter& painter, const QTransform& base, const Glyph& g,
                              DrawnGlyphs* drawn) const {
  const Shaped& shaped = Shape(g.Text);
  const double scale = g.Size / kReferencePixels;
  const double advance = shaped.Advance * scale;
  QTransform at;
  switch (g.Turn) {
    case GlyphTurn::Upright:
      at.translate(g.X + (g.Width - advance) / 2, g.Y + g.Baseline);
      at.scale(scale, scale);
      break;
    case GlyphTurn::Rotated:
      // Turned a quarter clockwise: the text runs down, its top to the right.
      at.translate(g.X + g.Width - g.Baseline, g.Y);
      at.rotate(90);
      at.scale(scale, scale);
      break;
    case GlyphTurn::Across: {
      // Side by side in one upright cell, squeezed across when wider than it.
      const double squeeze = advance > g.Width ? g.Width / advance : 1.0;
      // A scaled advance of 15 in a width of 12 gives a squeeze of 0.8 and no margin; one of 9 is
      // not squeezed and has 1.5 on each side.
      at.translate(g.X + (g.Width - advance * squeeze) / 2, g.Y + g.Baseline);
      at.scale(scale * squeeze, scale);
      break;
    }
  }
  // The glyph's own transform applies first, from the reference size to page points, then base
  // takes these to the device.
  painter.setWorldTransform(at * base);
  for (const Part& part : shaped.Runs) {
    Note(drawn, part, shaped.Beyond);
    painter.drawGlyphRun(QPointF(0, 0), part.Run);
  }
  painter.setWorldTransform(base);
}

QImage RenderPage(const Page& page, const PageSettings& settings, double dotsPerInch) {
  const PageGeometry geometry = Geometry(settings);
  // A point is 1/72 inch: at 144 dots per inch the scale is 2, and a page 400 points wide gets 800
  // pixels.
  const double scale = dotsPerInch / 72;
  QImage image(int(std::lround(geometry.Width * scale)), int(std::lround(geometry.Height * scale)),
               QImage::Format_RGB32);
  if (image.isNull()) throw std::bad_alloc();
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(scale, scale);
  PagePainter(QString::fromStdU16String(settings.FontFamily)).Paint(painter, page);
  return image;
}

}  // namespace kanasoe::page
