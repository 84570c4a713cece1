#include "page/qt/pdf_export.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cerrno>
#include <sstream>

#include "base/file_access.h"
#include "base/spooled_bytes.h"
#include "base/utf.h"
#include "page/page_layout.h"
#include "page/qt/page_painter.h"
#include "page/qt/pdf_text_map.h"
#include "page/qt/qt_font_metrics.h"

namespace kanasoe::page {

namespace {

// Device units are points, the layout's own: with no transform of the painter's
// Qt's engine writes each run without a matrix of its own.
constexpr int kDotsPerInch = 72;

// Characters every Japanese text has: a font that lacks them draws boxes.
constexpr char16_t kJapaneseSample[] = u"漢字かなカナ";

// Qt's PDF engine writes through this into a stream as it goes; while the
// file is finished, what it writes (the fonts, the text maps, the offsets)
// is held, to be repaired before it goes out.
class StreamDevice : public QIODevice {
 public:
  explicit StreamDevice(std::ostream& out) : out_(out) { open(QIODevice::WriteOnly); }
  bool isSequential() const override { return true; }
  void Hold() {
    holding_ = true;
    heldFrom_ = written_;
  }
  qint64 HeldFrom() const { return heldFrom_; }
  QByteArray TakeHeld() { return std::move(held_); }
  // Writes `bytes` straight out; false when the stream has failed.
  bool WriteOut(const QByteArray& bytes) {
    out_.write(bytes.constData(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out_);
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (holding_) {
      held_.append(data, size);
    } else {
      out_.write(data, static_cast<std::streamsize>(size));
      if (!out_) return -1;
    }
    written_ += size;
    return size;
  }

 private:
  std::ostream& out_;
  bool holding_ = false;
  qint64 written_ = 0, heldFrom_ = 0;
  QByteArray held_;
};

}  // namespace

MissingFontError::MissingFontError(const std::u16string& family)
    : std::runtime_error("no installed font shows Japanese: \"" + Utf16ToUtf8(family) +
                         "\" is missing and no font can stand in for it (install one, such as "
                         "Noto Sans CJK JP from fonts-noto-cjk)"),
      family_(family) {}

bool HasJapaneseFont(const PageSettings& settings) {
  return PagePainter(QString::fromStdU16String(settings.FontFamily)).Shows(kJapaneseSample);
}

struct PdfStream::Impl {
  Impl(std::ostream& out, const PageSettings& settings, const QString& title)
      : device(out), writer(&device), family(QString::fromStdU16String(settings.FontFamily)),
        metrics(family), pagePainter(family, /*inRows=*/true),
        layouter(metrics, settings, [this](Page&& page, size_t) { return Paint(page); }) {
    if (!pagePainter.Shows(kJapaneseSample)) throw MissingFontError(settings.FontFamily);
    const PageGeometry geometry = Geometry(settings);
    writer.setResolution(kDotsPerInch);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Kanasoe"));
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(geometry.Width, geometry.Height), QPageSize::Point,
                                               QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF()));
  }

  bool Paint(const Page& page) {
    if (pages == 0) {
      if (!painter.begin(&writer)) throw std::runtime_error("cannot draw the PDF");
    } else if (!writer.newPage()) {
      throw std::runtime_error("cannot start a new PDF page");
    }
    pagePainter.Paint(painter, page, &drawn);
    ++pages;
    return true;
  }

  StreamDevice device;
  QPdfWriter writer;
  const QString family;
  const QtFontMetrics metrics;
  const PagePainter pagePainter;
  QPainter painter;
  DrawnGlyphs drawn;
  PageLayouter layouter;
  size_t lines = 0, pages = 0;
};

PdfStream::PdfStream(std::ostream& out, const PageSettings& settings, const QString& title)
    : impl_(std::make_unique<Impl>(out, settings, title)) {}

PdfStream::~PdfStream() {
  if (impl_->painter.isActive()) impl_->painter.end();
}

void PdfStream::AddLine(const ruby::RubyLine& line) {
  impl_->layouter.AddLine(line);
  ++impl_->lines;
}

void PdfStream::AddPiece(const ruby::RubyLine& piece) { impl_->layouter.AddPiece(piece); }

void PdfStream::EndLine() {
  impl_->layouter.EndLine();
  ++impl_->lines;
}

void PdfStream::Finish() {
  impl_->layouter.Finish();
  impl_->device.Hold();
  if (impl_->painter.isActive() && !impl_->painter.end()) throw std::runtime_error("cannot finish the PDF");
  QByteArray tail = impl_->device.TakeHeld();
  // The maps as Qt wrote them tell which is whose: added to first, then repaired.
  AddTextBeyondBmp(tail, impl_->device.HeldFrom(), impl_->drawn);
  RepairTextMaps(tail);
  if (!impl_->device.WriteOut(tail)) throw std::runtime_error("cannot write the PDF");
}

size_t PdfStream::Lines() const { return impl_->lines; }
size_t PdfStream::Pages() const { return impl_->pages; }

namespace {

// The text into `out`; false when cancelled.
bool StreamText(std::ostream& out, const ruby::RubyText& text, const PageSettings& settings,
                const QString& title, const PdfProgress& progress) {
  PdfStream pdf(out, settings, title);
  size_t pages = 0;
  for (const ruby::RubyLine& line : text) {
    pdf.AddLine(line);
    if (pdf.Pages() != pages) {  // told once a page
      pages = pdf.Pages();
      if (progress && !progress(pdf.Lines())) return false;
    }
  }
  pdf.Finish();
  return !progress || progress(pdf.Lines());
}

}  // namespace

QByteArray PdfBytes(const ruby::RubyText& text, const PageSettings& settings, const QString& title,
                    const PdfProgress& progress) {
  std::ostringstream out;
  if (!StreamText(out, text, settings, title, progress)) return {};
  const std::string bytes = std::move(out).str();
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

bool WritePdf(const std::filesystem::path& file, const ruby::RubyText& text, const PageSettings& settings,
              const QString& title, const PdfProgress& progress) {
  CheckReplaceable(file);
  SpooledBytes spooled(file);
  if (!StreamText(spooled.Stream(), text, settings, title, progress)) return false;
  spooled.Stream().flush();
  WriteFileAtomically(file, [&](int fd) {
    if (spooled.Stream().good()) return spooled.CopyTo(fd);
    errno = EIO;  // the temporary file failed (a full disk)
    return false;
  });
  return true;
}

}  // namespace kanasoe::page
