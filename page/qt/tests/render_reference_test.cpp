// Pages drawn at a fixed resolution against stored pictures. A difference
// of a few pixels (anti-aliasing, a font update) passes; a glyph in another
// place does not. KANASOE_UPDATE_REFERENCES=1 writes the pictures anew.
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "page/page_layout.h"
#include "page/qt/page_painter.h"
#include "page/qt/qt_font_metrics.h"
#include "page/qt/tests/sample_text.h"

namespace kanasoe::page {
namespace {

// The stored pictures belong to this resolution: another value changes the image size, and the
// references must be written anew.
constexpr double kDotsPerInch = 100;

// The defaults are the worst result, so that pictures of unequal size, for which Compare returns
// {}, fail the check.
struct Difference {
  double Share = 1;  // of the pixels that differ clearly
  int Largest = 255;
};

Difference Compare(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return {};
  // Grey with one byte per pixel makes the columns below plain byte indexes; rows are fetched one
  // at a time because QImage pads scan lines.
  const QImage x = a.convertToFormat(QImage::Format_Grayscale8);
  const QImage y = b.convertToFormat(QImage::Format_Grayscale8);
  long differing = 0;
  Difference d{0, 0};
  for (int row = 0; row < x.height(); ++row) {
    const uchar* p = x.constScanLine(row);
    const uchar* q = y.constScanLine(row);
    for (int col = 0; col < x.width(); ++col) {
      const int delta = std::abs(int(p[col]) - int(q[col]));
      d.Largest = std::max(d.Largest, delta);
      // Steps of up to 64 grey levels out of 255 pass as anti-aliasing and show only in Largest.
      if (delta > 64) ++differing;
    }
  }
  d.Share = double(differing) / (double(x.width()) * x.height());
  return d;
}

void CheckAgainstReference(const PageSettings& settings, const std::string& name) {
  const QtFontMetrics metrics(QString::fromStdU16String(settings.FontFamily));
  const auto pages = LayoutAllPages(SampleText(), metrics, settings);
  ASSERT_EQ(pages.size(), 1u);
  const QImage image = RenderPage(pages[0], settings, kDotsPerInch);
  const QString file = QStringLiteral(KANASOE_PAGE_REFERENCES "/") + QString::fromStdString(name);
  // The variable's presence counts, not its value, so 0 also overwrites the picture. Nothing is
  // compared in such a run.
  if (std::getenv("KANASOE_UPDATE_REFERENCES")) {
    ASSERT_TRUE(image.save(file));
    return;
  }
  const QImage reference(file);
  ASSERT_FALSE(reference.isNull()) << file.toStdString();
  const Difference d = Compare(image, reference);
  // An A5 page at 100 dpi has about 480,000 pixels, so some 48 may differ clearly.
  EXPECT_LT(d.Share, 0.0001) << name << ": " << d.Share * 100 << "% of the pixels differ";
  if (d.Share >= 0.0001) image.save(QStringLiteral("/tmp/") + QString::fromStdString(name));
}

TEST(RenderReference, HorizontalA5) {
  PageSettings settings;
  settings.PaperSize = Paper::A5;
  CheckAgainstReference(settings, "horizontal-a5.png");
}

TEST(RenderReference, VerticalA5) {
  PageSettings settings;
  settings.PaperSize = Paper::A5;
  settings.Writing = Direction::Vertical;
  CheckAgainstReference(settings, "vertical-a5.png");
}

TEST(RenderReference, ComparisonSeesAMovedGlyph) {
  PageSettings settings;
  settings.PaperSize = Paper::A5;
  const QtFontMetrics metrics(QString::fromStdU16String(settings.FontFamily));
  auto pages = LayoutAllPages(SampleText(), metrics, settings);
  const QImage before = RenderPage(pages[0], settings, kDotsPerInch);
  // Moves one glyph by its own width and expects the limit used above to be exceeded, which keeps
  // the tolerances from being loosened until they notice nothing.
  pages[0].Glyphs[0].X += settings.FontSize;
  const QImage after = RenderPage(pages[0], settings, kDotsPerInch);
  EXPECT_GE(Compare(before, after).Share, 0.0001);
}

}  // namespace
}  // namespace kanasoe::page
