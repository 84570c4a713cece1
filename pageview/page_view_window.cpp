/*
 * Shows a ruby text as pages in a window, prints it and writes it to PDF. Changes in the controls
 * pass through ReadControls into view_, are stored by Keep, and then either start a new layout job
 * or just redraw. The job reports by signals, on which ShowPage brings index, canvas, label and
 * progress bar into line. Print and ExportPdf take no pages from the job: one lays out anew on the
 * GUI thread, the other on a thread of its own that reports back by queued calls. The constructor
 * must build the controls before it shows settings or starts a layout.
 */
#include "pageview/page_view_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

#include "base/file_access.h"
#include "page/page_layout.h"
#include "page/qt/page_painter.h"
#include "page/qt/pdf_export.h"
#include "page/qt/qt_font_metrics.h"
#include "pageview/page_canvas.h"
#include "pageview/page_layout_job.h"
#include "platform/dialogs.h"
#include "platform/window_placement.h"

namespace kanasoe::pageview {

namespace {

// The dialog works on the caller's printer, so Print reads the chosen page range back from that
// same object.
bool AskWithDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

QPageSize PageSizeOf(page::Paper paper) {
  switch (paper) {
    case page::Paper::A4: return QPageSize(QPageSize::A4);
    // JIS B5 is 182 × 257 mm; ISO B5 (QPageSize::B5) is 176 × 250 mm and would be another sheet.
    case page::Paper::B5: return QPageSize(QPageSize::JisB5);
    case page::Paper::A5: return QPageSize(QPageSize::A5);
  }
  return QPageSize(QPageSize::A4);
}

QString ErrorText(const std::exception& error) { return QString::fromStdString(error.what()); }

}  // namespace

PageViewWindow::PageViewWindow(PageViewSetup setup, QWidget* parent)
    : QWidget(parent, Qt::Window), setup_(std::move(setup)) {
  if (!setup_.Printer) setup_.Printer = AskWithDialog;
  // Print and ExportPdf dereference the text without a check, so a null one becomes an empty one
  // here. Messages gets no such default.
  if (!setup_.Text) setup_.Text = std::make_shared<ruby::RubyText>();
  setWindowTitle(QStringLiteral("ルビ付きで表示・印刷") +
                 (setup_.Title.isEmpty() ? QString() : QStringLiteral(" - ") + setup_.Title));
  view_ = kept_ = page::ReadPageView(ProfileFile(setup_.ConfigFile));
  BuildControls();
  ShowView();
  Relayout();
  resize(900, 1000);
}

// The export thread uses this window, so it must end before the members go. The flag makes its
// next progress callback return false; the join then waits for it. Queued calls still pending are
// dropped by Qt with the window.
PageViewWindow::~PageViewWindow() {
  cancelExport_ = true;
  if (export_.joinable()) export_.join();
}

void PageViewWindow::BuildControls() {
  direction_ = new QComboBox;
  direction_->addItems({QStringLiteral("横書き"), QStringLiteral("縦書き")});
  paper_ = new QComboBox;
  // The order must match the values of page::Paper: ShowView and ReadControls convert between
  // index and enumerator by number, so index 2 is A5.
  paper_->addItems({QStringLiteral("A4"), QStringLiteral("B5"), QStringLiteral("A5")});
  landscape_ = new QCheckBox(QStringLiteral("横向き"));
  pageNumbers_ = new QCheckBox(QStringLiteral("ページ番号"));
  margin_ = new QDoubleSpinBox;
  margin_->setRange(0, 50);
  margin_->setSuffix(QStringLiteral(" mm"));
  margin_->setDecimals(1);
  font_ = new QFontComboBox;
  font_->setWritingSystem(QFontDatabase::Japanese);
  fontSize_ = new QDoubleSpinBox;
  fontSize_->setRange(5, 72);
  fontSize_->setDecimals(1);
  fontSize_->setSuffix(QStringLiteral(" pt"));
  readingSize_ = new QSpinBox;
  readingSize_->setRange(20, 100);
  readingSize_->setSuffix(QStringLiteral(" %"));
  readingSize_->setPrefix(QStringLiteral("ルビ "));
  grid_ = new QLabel;
  // The tests find the controls by these names.
  direction_->setObjectName(QStringLiteral("direction"));
  paper_->setObjectName(QStringLiteral("paper"));
  landscape_->setObjectName(QStringLiteral("landscape"));
  pageNumbers_->setObjectName(QStringLiteral("pageNumbers"));
  margin_->setObjectName(QStringLiteral("margin"));
  font_->setObjectName(QStringLiteral("font"));
  fontSize_->setObjectName(QStringLiteral("fontSize"));
  readingSize_->setObjectName(QStringLiteral("readingSize"));
  grid_->setObjectName(QStringLiteral("grid"));

  auto* previous = new QPushButton(QStringLiteral("前"));
  auto* next = new QPushButton(QStringLiteral("次"));
  pageLabel_ = new QLabel;
  pageLabel_->setObjectName(QStringLiteral("pageLabel"));
  zoom_ = new QSpinBox;
  zoom_->setObjectName(QStringLiteral("zoom"));
  zoom_->setRange(25, 400);
  zoom_->setSingleStep(25);
  zoom_->setSuffix(QStringLiteral(" %"));
  print_ = new QPushButton(QStringLiteral("印刷(&P)..."));
  pdf_ = new QPushButton(QStringLiteral("PDFに書<か>き出<だ>し"));
  progress_ = new QProgressBar;
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setRange(0, 100);
  progress_->setMaximumWidth(160);

  auto* settingsRow = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{direction_, paper_, landscape_, margin_, font_, fontSize_,
                                                    readingSize_, grid_})
    settingsRow->addWidget(w);
  settingsRow->addStretch();
  auto* pagesRow = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{previous, pageLabel_, next, zoom_, pageNumbers_, print_, pdf_,
                                                    progress_})
    pagesRow->addWidget(w);
  pagesRow->addStretch();

  canvas_ = new PageCanvas;
  scroll_ = new QScrollArea;
  scroll_->setWidget(canvas_);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  // The widgets were made without a parent; adding the rows to this layout gives them to the
  // window, which deletes them.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(settingsRow);
  layout->addLayout(pagesRow);
  layout->addWidget(scroll_, 1);

  // Connected only now, because setting a range can move a value and emit valueChanged: zoom_ goes
  // from 0 to 25. ReadControls would then write half-built controls over view_.
  const auto changed = [this] { ReadControls(); };
  connect(direction_, &QComboBox::currentIndexChanged, this, changed);
  connect(paper_, &QComboBox::currentIndexChanged, this, changed);
  connect(landscape_, &QCheckBox::toggled, this, changed);
  connect(pageNumbers_, &QCheckBox::toggled, this, changed);
  connect(margin_, &QDoubleSpinBox::valueChanged, this, changed);
  connect(font_, &QFontComboBox::currentFontChanged, this, changed);
  connect(fontSize_, &QDoubleSpinBox::valueChanged, this, changed);
  connect(readingSize_, &QSpinBox::valueChanged, this, changed);
  connect(zoom_, &QSpinBox::valueChanged, this, changed);
  connect(previous, &QPushButton::clicked, this, [this] { TurnPages(-1); });
  connect(next, &QPushButton::clicked, this, [this] { TurnPages(1); });
  connect(print_, &QPushButton::clicked, this, [this] { Print(); });
  connect(pdf_, &QPushButton::clicked, this, [this] { ExportPdf(); });
  connect(canvas_, &PageCanvas::Turn, this, [this](int pages) { TurnPages(pages); });
  // Zooming from the canvas or the keyboard goes through the spin box, so it keeps to 25–400 in
  // steps of 25 (100 to 125) and is stored like a typed value.
  connect(canvas_, &PageCanvas::Zoom, this, [this](int steps) { zoom_->stepBy(steps); });
  // These shortcuts work wherever the focus is in the window. Space, Backspace and the arrows are
  // left to eventFilter, so that the spin boxes and lists can still use them.
  const auto key = [this](QKeySequence sequence, auto action) {
    connect(new QShortcut(sequence, this), &QShortcut::activated, this, action);
  };
  key(QKeySequence(Qt::Key_PageDown), [this] { TurnPages(1); });
  key(QKeySequence(Qt::Key_PageUp), [this] { TurnPages(-1); });
  key(QKeySequence(Qt::Key_Home), [this] { GoTo(0); });
  key(QKeySequence(Qt::Key_End), [this] { GoTo(PageCount() - 1); });
  key(QKeySequence(QKeySequence::ZoomIn), [this] { zoom_->stepBy(1); });
  key(QKeySequence(QKeySequence::ZoomOut), [this] { zoom_->stepBy(-1); });
  canvas_->installEventFilter(this);
  canvas_->setFocus();
}

// Arrows follow the pages: in vertical writing the next page lies to the left.
bool PageViewWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only keys sent to the canvas are taken. Returning true ends the event there, so an arrow that
  // turns the page does not also scroll.
  if (watched == canvas_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool vertical = view_.Settings.Writing == page::Direction::Vertical;
    if (key == Qt::Key_Space || key == Qt::Key_Down || key == (vertical ? Qt::Key_Left : Qt::Key_Right)) {
      TurnPages(1);
      return true;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Up || key == (vertical ? Qt::Key_Right : Qt::Key_Left)) {
      TurnPages(-1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void PageViewWindow::ShowView() {
  // Each setter below may emit a change signal. With showing_ set, ReadControls ignores it;
  // otherwise the first one would copy controls not yet set back into view_.
  showing_ = true;
  const page::PageSettings& s = view_.Settings;
  direction_->setCurrentIndex(s.Writing == page::Direction::Vertical ? 1 : 0);
  paper_->setCurrentIndex(int(s.PaperSize));
  landscape_->setChecked(s.Landscape);
  margin_->setValue(s.MarginMm);
  font_->setCurrentFont(QFont(QString::fromStdU16String(s.FontFamily)));
  fontSize_->setValue(s.FontSize);
  // Rounded, not cut off: 0.29 * 100 is just below 29 in binary and would show as 28.
  readingSize_->setValue(int(std::lround(s.ReadingScale * 100)));
  pageNumbers_->setChecked(s.PageNumbers);
  zoom_->setValue(view_.ZoomPercent);
  showing_ = false;
}

void PageViewWindow::ReadControls() {
  if (showing_) return;
  // Starts from a copy of view_, so that anything without a control keeps its value.
  page::StoredPageView view = view_;
  page::PageSettings& s = view.Settings;
  s.Writing = direction_->currentIndex() == 1 ? page::Direction::Vertical : page::Direction::Horizontal;
  // A list with no selection reports -1, which becomes 0 here.
  s.PaperSize = page::Paper(std::clamp(paper_->currentIndex(), 0, 2));
  s.Landscape = landscape_->isChecked();
  s.MarginMm = margin_->value();
  s.FontFamily = font_->currentFont().family().toStdU16String();
  s.FontSize = fontSize_->value();
  s.ReadingScale = readingSize_->value() / 100.0;
  s.PageNumbers = pageNumbers_->isChecked();
  view.ZoomPercent = zoom_->value();
  // A change of zoom alone leaves Settings equal, and the pages already laid out are just drawn at
  // the new size.
  const bool relayout = !(view.Settings == view_.Settings);
  view_ = view;
  Keep();
  if (relayout)
    Relayout();
  else
    ShowPage();
}

// ShowView silences the controls, so nothing is stored or laid out by their signals; both are done
// here, once for the whole view.
void PageViewWindow::Apply(const page::StoredPageView& view) {
  view_ = view;
  ShowView();
  Keep();
  Relayout();
}

// Runs on each change, so closing the window has nothing left to save. If writing fails, view_
// stays in force for this window, and kept_ is read again because the file may not hold what was
// last assumed.
void PageViewWindow::Keep() {
  try {
    ProfileFile file(setup_.ConfigFile);
    page::WritePageView(file, view_, kept_);
    kept_ = view_;
  } catch (const std::exception& error) {
    setup_.Messages->ShowMessage(ErrorText(error), MessageIcon::Error);
    kept_ = page::ReadPageView(ProfileFile(setup_.ConfigFile));
  }
}

void PageViewWindow::Relayout() {
  // The new job is built before the assignment destroys the old one, whose connections end with
  // it. shown_ still owns the old page until ShowPage replaces it.
  job_ = std::make_unique<PageLayoutJob>(setup_.Text, view_.Settings);
  connect(job_.get(), &PageLayoutJob::PagesAdded, this, [this] { ShowPage(); });
  connect(job_.get(), &PageLayoutJob::Done, this, [this] {
    ShowPage();
    emit LayoutFinished();
  });
  const page::PageGeometry g = page::Geometry(view_.Settings);
  grid_->setText(QStringLiteral("%1字 × %2行").arg(g.CharsPerLine).arg(g.LinesPerPage));
  ShowPage();
}

int PageViewWindow::PageCount() const { return job_ ? job_->PageCount() : 0; }
bool PageViewWindow::LayoutDone() const { return job_ && job_->IsDone(); }

// Called for new pages as well as for turning, zooming and relayout. While no page is counted, the
// index falls to 0, the canvas gets null and the label reads "0 / 0…"; the ellipsis goes once the
// layout is done.
void PageViewWindow::ShowPage() {
  const int count = PageCount();
  index_ = std::clamp(index_, 0, std::max(0, count - 1));
  shown_ = count > 0 ? job_->PageAt(index_) : nullptr;  // held while it shows
  canvas_->Show(shown_.get(), view_.Settings, view_.ZoomPercent);
  const bool done = LayoutDone();
  pageLabel_->setText(QStringLiteral("%1 / %2%3").arg(count > 0 ? index_ + 1 : 0).arg(count).arg(done ? QString() : QStringLiteral("…")));
  // Layout and export share the bar. During an export it stays visible and only the export sets
  // its value.
  progress_->setVisible(!done || exporting_);
  if (!exporting_) progress_->setValue(int(job_ ? job_->Progress() * 100 : 0));
}

void PageViewWindow::TurnPages(int pages) { GoTo(index_ + pages); }

void PageViewWindow::GoTo(int index) {
  // End on an empty view asks for -1, which becomes 0. During layout, the last page is the last
  // one counted so far.
  const int clamped = std::clamp(index, 0, std::max(0, PageCount() - 1));
  if (clamped == index_) return;
  index_ = clamped;
  ShowPage();
}

void PageViewWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(setup_.Title.isEmpty() ? QStringLiteral("かなそえ") : setup_.Title);
  // Puts the origin at the corner of the sheet, not of the printable area, so positions on the
  // page are positions on the paper.
  printer.setFullPage(true);
  const page::PageSettings& s = view_.Settings;
  printer.setPageLayout(QPageLayout(PageSizeOf(s.PaperSize),
                                    s.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
  // The upper end is at least 1, even when no page is counted yet, so it never falls below the
  // start.
  printer.setFromTo(1, std::max(1, PageCount()));
  if (!setup_.Printer(printer, this)) return;
  // A value of 0 means that end of the range is unset: printing then starts at page 1 or runs to
  // the end of the text.
  const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
  const int to = printer.toPage() > 0 ? printer.toPage() : INT_MAX;
  QPainter painter;
  if (!painter.begin(&printer)) {
    setup_.Messages->ShowMessage(QStringLiteral("印刷を始められませんでした。"), MessageIcon::Error);
    return;
  }
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Pages are painted in points, 72 to the inch: at 600 dpi, one point is about 8.33 device units.
  const double scale = printer.resolution() / 72.0;
  painter.scale(scale, scale);
  const QString family = QString::fromStdU16String(s.FontFamily);
  const page::PagePainter pagePainter(family);
  int number = 0;
  bool first = true;
  // Returns whether the layout should go on. For pages 2 to 3: page 1 is counted but not painted,
  // page 2 goes on the sheet begin() opened, page 3 follows newPage() and returns false, so later
  // pages are never laid out.
  const auto printPage = [&](const page::Page& page) {
    ++number;
    if (number < from) return true;
    if (!first) printer.newPage();
    first = false;
    pagePainter.Paint(painter, page);
    return number < to;
  };
  // Laid out afresh as they are printed: the same pages as on screen, one held at a time.
  const page::QtFontMetrics metrics(family);
  page::LayoutPages(*setup_.Text, metrics, s, [&](page::Page&& page, size_t) { return printPage(page); });
  const bool ok = painter.end();
  QGuiApplication::restoreOverrideCursor();
  if (!ok) setup_.Messages->ShowMessage(QStringLiteral("印刷できませんでした。"), MessageIcon::Error);
}

void PageViewWindow::ExportPdf() {
  if (exporting_) return;
  // Every kanji and kana would be a box: said before a file is asked for.
  if (!page::HasJapaneseFont(view_.Settings)) {
    setup_.Messages->ShowMessage(
        QStringLiteral("日本語を表示できるフォントがないため、PDFに書き出せません。"
                       "「%1」がなく、代わりになるフォントもありません。"
                       "Noto Sans CJK JP (fonts-noto-cjk) などの日本語フォントを入れてください。")
            .arg(QString::fromStdU16String(view_.Settings.FontFamily)),
        MessageIcon::Error);
    return;
  }
  FileRequest request;
  request.Title = QStringLiteral("PDFに書き出し");
  request.FileName = (setup_.Title.isEmpty() ? QStringLiteral("かなそえ") : setup_.Title) + QStringLiteral(".pdf");
  request.Filters.push_back({QStringLiteral("PDFファイル(*.pdf)"), QStringLiteral("*.pdf")});
  const auto answer = setup_.Messages->SaveFile(request);
  if (!answer || answer->Files.isEmpty()) return;
  QString file = QFileInfo(answer->Files.front()).absoluteFilePath();
  // Completed before the check for an existing file, so that the question is about the name really
  // written.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".pdf");
  if (QFileInfo::exists(file) &&
      !setup_.Messages->Confirm(QStringLiteral("%1 は既にあります。上書きしますか?").arg(QFileInfo(file).fileName())))
    return;
  // The last export has finished, but its thread object still needs joining: assigning to a
  // joinable std::thread terminates the program.
  if (export_.joinable()) export_.join();
  exporting_ = true;
  pdf_->setEnabled(false);
  progress_->setVisible(true);
  progress_->setValue(0);
  // The thread gets its own copies, so settings changed in the window meanwhile don't affect the
  // PDF.
  const auto text = setup_.Text;
  const page::PageSettings settings = view_.Settings;
  const QString title = setup_.Title;
  export_ = std::thread([this, text, settings, title, file] {
    QString error;
    try {
      page::WritePdf(file.toStdU16String(), *text, settings, title, [&](size_t lines) {
        // 50 lines of 200 give 25; an empty text counts as complete, which avoids dividing by
        // zero.
        const int percent = text->empty() ? 100 : int(lines * 100 / text->size());
        QMetaObject::invokeMethod(this, [this, percent] { progress_->setValue(percent); }, Qt::QueuedConnection);
        return !cancelExport_;
      });
    } catch (const std::exception& e) {
      error = ErrorText(e);
    }
    // Widgets may be touched on the GUI thread only, hence the queued call. It is posted after all
    // progress calls, so none of them arrives later.
    QMetaObject::invokeMethod(this, [this, file, error] { FinishExport(file, error); }, Qt::QueuedConnection);
  });
}

void PageViewWindow::FinishExport(const QString& file, const QString& error) {
  // Cleared before ShowPage, which then hides the bar or returns it to the layout. PdfWritten
  // follows on failure too, after the message.
  exporting_ = false;
  pdf_->setEnabled(true);
  ShowPage();
  if (!error.isEmpty()) setup_.Messages->ShowMessage(error, MessageIcon::Error);
  emit PdfWritten(file);
}

PageViewWindow* OpenPageView(PageViewSetup setup, QWidget* parent) {
  // The window deletes itself on closing, so the returned pointer is valid only until then.
  auto* window = new PageViewWindow(std::move(setup), parent);
  window->setAttribute(Qt::WA_DeleteOnClose);
  FitOnScreen(*window);
  window->show();
  FitOnScreen(*window);  // now with its frame
  return window;
}

}  // namespace kanasoe::pageview
