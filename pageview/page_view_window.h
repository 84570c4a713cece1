// The page view: the document in pages with its readings set above the
// kanji (or at their right in vertical writing), to page through, zoom,
// print and write as PDF. The settings are kept in "Config.ini" between
// runs. Pages are laid out on another thread and appear as they are made.
#pragma once

#include <QWidget>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "page/page_layout.h"
#include "page/page_settings_store.h"
#include "ruby/ruby_text.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace kanasoe {
class Dialogs;
}

namespace kanasoe::pageview {

class PageCanvas;
class PageLayoutJob;

// Asks where and what to print (Qt's print dialog); false: cancelled.
using AskPrinter = std::function<bool(QPrinter& printer, QWidget* parent)>;

struct PageViewSetup {
  std::shared_ptr<const ruby::RubyText> Text;
  std::filesystem::path ConfigFile;  // "Config.ini"
  Dialogs* Messages = nullptr;       // required: messages and the file dialog
  QString Title;                     // the document's name, for the PDF and the print job
  AskPrinter Printer;                // empty: Qt's print dialog
};

class PageViewWindow : public QWidget {
  Q_OBJECT
 public:
  explicit PageViewWindow(PageViewSetup setup, QWidget* parent = nullptr);
  ~PageViewWindow() override;

  int PageIndex() const { return index_; }  // 0-based
  int PageCount() const;
  bool LayoutDone() const;
  const page::StoredPageView& View() const { return view_; }
  // Sets the controls to `view`, lays out anew and keeps the settings.
  void Apply(const page::StoredPageView& view);

  void TurnPages(int pages);  // +1 next, -1 previous
  void GoTo(int index);
  void Print();
  void ExportPdf();
  bool IsExporting() const { return exporting_; }

 signals:
  void LayoutFinished();
  void PdfWritten(const QString& file);  // or failed: the message was shown

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void ShowView();          // the controls from view_
  void ReadControls();      // view_ from the controls, kept and laid out
  void Relayout();
  void ShowPage();
  void FinishExport(const QString& file, const QString& error);
  void Keep();

  PageViewSetup setup_;
  page::StoredPageView view_;
  page::StoredPageView kept_;  // what the file holds
  std::unique_ptr<PageLayoutJob> job_;
  std::shared_ptr<const page::Page> shown_;  // the page on the canvas
  int index_ = 0;
  bool showing_ = false;  // the controls are being set: no echo

  std::thread export_;
  std::atomic<bool> exporting_{false};
  std::atomic<bool> cancelExport_{false};

  QComboBox* direction_ = nullptr;
  QComboBox* paper_ = nullptr;
  QCheckBox* landscape_ = nullptr;
  QCheckBox* pageNumbers_ = nullptr;
  QDoubleSpinBox* margin_ = nullptr;
  QFontComboBox* font_ = nullptr;
  QDoubleSpinBox* fontSize_ = nullptr;
  QSpinBox* readingSize_ = nullptr;
  QSpinBox* zoom_ = nullptr;
  QLabel* grid_ = nullptr;  // characters per line × lines per page
  QLabel* pageLabel_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* pdf_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  PageCanvas* canvas_ = nullptr;
};

// Opens a page view window of its own (deleted when closed).
PageViewWindow* OpenPageView(PageViewSetup setup, QWidget* parent);

}  // namespace kanasoe::pageview
