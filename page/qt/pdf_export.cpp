/*
 * Lays out a text and paints each page into a PDF held in memory as soon as the layout delivers
 * it; the file is written only once the whole document is ready. A stop asked for by the progress
 * callback comes back as empty bytes, which WritePdf turns into false.
 */
#include "page/qt/pdf_export.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>
#include <string_view>

#include "base/file_access.h"
#include "page/page_layout.h"
#include "page/qt/page_painter.h"
#include "page/qt/pdf_text_map.h"
#include "page/qt/qt_font_metrics.h"

namespace kanasoe::page {

namespace {

constexpr int kDotsPerInch = 720;  // device units: tenths of a point

}  // namespace

QByteArray PdfBytes(const ruby::RubyText& text, const PageSettings& settings, const QString& title,
                    const PdfProgress& progress) {
  const PageGeometry geometry = Geometry(settings);
  QByteArray bytes;
  // Declared in order of dependence: the painter is destroyed first, then the writer, the buffer
  // and the bytes, also when an exception leaves the function.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(kDotsPerInch);
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("Kanasoe"));
  // Geometry has already swapped the sides for landscape and taken the margins off, so the page is
  // given as portrait without margins.
  writer.setPageLayout(QPageLayout(QPageSize(QSizeF(geometry.Width, geometry.Height), QPageSize::Point,
                                             QString(), QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF()));
  const QString family = QString::fromStdU16String(settings.FontFamily);
  const QtFontMetrics metrics(family);
  const PagePainter pagePainter(family);
  QPainter painter;
  bool first = true;
  const bool done = LayoutPages(text, metrics, settings, [&](Page&& page, size_t linesDone) {
    if (first) {
      // Beginning to paint opens the first page; only later pages need newPage.
      if (!painter.begin(&writer)) throw std::runtime_error("cannot draw the PDF");
      painter.scale(kDotsPerInch / 72.0, kDotsPerInch / 72.0);
      first = false;
    } else if (!writer.newPage()) {
      throw std::runtime_error("cannot start a new PDF page");
    }
    pagePainter.Paint(painter, page);
    return !progress || progress(linesDone);
  });
  // Ending the painter completes the document, so it must come before the bytes are used.
  if (painter.isActive() && !painter.end()) throw std::runtime_error("cannot finish the PDF");
  if (!done) return {};
  buffer.close();
  RepairTextMaps(bytes);
  return bytes;
}

bool WritePdf(const std::filesystem::path& file, const ruby::RubyText& text, const PageSettings& settings,
              const QString& title, const PdfProgress& progress) {
  const QByteArray bytes = PdfBytes(text, settings, title, progress);
  // Stopped: the target file is left untouched.
  if (bytes.isEmpty()) return false;
  WriteFileAtomically(file, std::string_view(bytes.constData(), size_t(bytes.size())));
  return true;
}

}  // namespace kanasoe::page
