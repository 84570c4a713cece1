/*
 * Runs page layout on a worker thread and hands the pages to the GUI thread. Work() puts each page
 * in incoming_ under the mutex and queues Deliver(), which moves the batch to pages_ and emits the
 * signals; pages_ and done_ therefore belong to the GUI thread and need no lock.
 */
#include "pageview/page_layout_job.h"

#include <QMetaObject>

#include "page/qt/qt_font_metrics.h"

namespace kanasoe::pageview {

PageLayoutJob::PageLayoutJob(std::shared_ptr<const ruby::RubyText> text, page::PageSettings settings,
                             QObject* parent)
    : QObject(parent), text_(std::move(text)), settings_(std::move(settings)) {
  thread_ = std::thread([this] { Work(); });
}

PageLayoutJob::~PageLayoutJob() {
  // The worker reads the flag after each page, so the join can last as long as the page in
  // progress.
  cancel_ = true;
  thread_.join();
}

double PageLayoutJob::Progress() const {
  if (done_ || text_->empty()) return 1;
  std::lock_guard lock(mutex_);
  return double(linesDone_) / double(text_->size());
}

void PageLayoutJob::Work() {
  // Metrics of its own: the measures' cache is not shared between threads.
  const page::QtFontMetrics metrics(QString::fromStdU16String(settings_.FontFamily));
  page::LayoutPages(*text_, metrics, settings_, [this](page::Page&& page, size_t linesDone) {
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(page));
      linesDone_ = linesDone;
    }
    QMetaObject::invokeMethod(this, [this] { Deliver(); }, Qt::QueuedConnection);
    return !cancel_;
  });
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  QMetaObject::invokeMethod(this, [this] { Deliver(); }, Qt::QueuedConnection);
}

void PageLayoutJob::Deliver() {
  bool finished = false;
  std::vector<page::Page> arrived;
  {
    // Reading finished_ under the same lock as the swap makes Done follow the last pages.
    std::lock_guard lock(mutex_);
    arrived.swap(incoming_);
    finished = finished_;
  }
  for (auto& page : arrived) pages_.push_back(std::move(page));
  if (!arrived.empty()) emit PagesAdded();
  if (finished && !done_) {
    done_ = true;
    emit Done();
  }
}

}  // namespace kanasoe::pageview
