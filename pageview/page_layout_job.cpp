#include "pageview/page_layout_job.h"

#include <QMetaObject>
#include <algorithm>
#include <cstdlib>

#include "page/qt/qt_font_metrics.h"

namespace kanasoe::pageview {

namespace {

// A long line goes to the layout in pieces of this many segments, so that
// a checkpoint can fall inside it.
constexpr size_t kPieceSegments = 32;

ruby::RubyLine Piece(const ruby::RubyLine& line, size_t from, size_t count) {
  const size_t end = std::min(line.size(), from + count);
  return ruby::RubyLine(line.begin() + ptrdiff_t(from), line.begin() + ptrdiff_t(end));
}

}  // namespace

PageLayoutJob::PageLayoutJob(std::shared_ptr<const ruby::RubyText> text, page::PageSettings settings,
                             QObject* parent)
    : QObject(parent), text_(std::move(text)), settings_(std::move(settings)) {
  checkpoints_.push_back(Checkpoint());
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

bool PageLayoutJob::Near(int index) const { return std::abs(index - focus_) <= kAround; }

void PageLayoutJob::Work() {
  // Metrics of its own: the measures' cache is not shared between threads.
  const page::QtFontMetrics metrics(QString::fromStdU16String(settings_.FontFamily));
  int made = 0;
  page::PageLayouter layouter(metrics, settings_, [&](page::Page&& page, size_t linesDone) {
    const int index = made++;
    {
      std::lock_guard lock(mutex_);
      if (Near(index)) incoming_.emplace_back(index, std::move(page));
      made_ = made;
      linesDone_ = linesDone;
    }
    QMetaObject::invokeMethod(this, [this] { Deliver(); }, Qt::QueuedConnection);
    return !cancel_;
  });
  int nextCheckpoint = kCheckpointPages;
  // Saved at the first piece after a page was given: little of the next page is under way.
  const auto checkpoint = [&](size_t line, size_t segment) {
    if (made < nextCheckpoint) return;
    Checkpoint saved{line, segment, layouter.Save()};
    std::lock_guard lock(mutex_);
    checkpoints_.push_back(std::move(saved));
    while (nextCheckpoint <= made) nextCheckpoint += kCheckpointPages;
  };
  bool going = true;
  for (size_t l = 0; going && l < text_->size(); ++l) {
    const ruby::RubyLine& line = (*text_)[l];
    if (line.empty()) checkpoint(l, 0);
    for (size_t s = 0; going && s < line.size(); s += kPieceSegments) {
      checkpoint(l, s);
      going = layouter.AddPiece(Piece(line, s, kPieceSegments));
    }
    going = going && layouter.EndLine();
  }
  if (going) layouter.Finish();
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  QMetaObject::invokeMethod(this, [this] { Deliver(); }, Qt::QueuedConnection);
}

void PageLayoutJob::Deliver() {
  bool finished = false;
  int made = 0;
  std::vector<std::pair<int, page::Page>> arrived;
  {
    std::lock_guard lock(mutex_);
    arrived.swap(incoming_);
    finished = finished_;
    made = made_;
  }
  for (auto& [index, page] : arrived)
    if (!held_.count(index)) Hold(index, std::move(page));
  const bool added = made > count_;
  count_ = made;
  if (added) emit PagesAdded();
  if (finished && !done_) {
    done_ = true;
    emit Done();
  }
}

// Keeps the page and lets go of the pages farthest from the one asked for.
void PageLayoutJob::Hold(int index, page::Page&& page) {
  held_[index] = std::make_shared<const page::Page>(std::move(page));
  const int focus = focus_;
  while (held_.size() > kHeld) {
    const auto first = held_.begin();
    const auto last = std::prev(held_.end());
    held_.erase(focus - first->first >= last->first - focus ? first : last);
  }
}

std::shared_ptr<const page::Page> PageLayoutJob::PageAt(int index) {
  if (index < 0 || index >= count_) return nullptr;
  focus_ = index;
  auto found = held_.find(index);
  if (found == held_.end()) {
    MakeAgain(index);
    found = held_.find(index);
  }
  return found == held_.end() ? nullptr : found->second;
}

// Lays out again from the last checkpoint at or before the page, up to the
// pages after it that are kept. A few milliseconds: the checkpoints are
// some pages apart.
void PageLayoutJob::MakeAgain(int index) {
  Checkpoint from;
  {
    std::lock_guard lock(mutex_);
    const auto after = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), size_t(index),
                                        [](size_t page, const Checkpoint& c) { return page < c.State.PagesDone(); });
    from = *std::prev(after);  // the first checkpoint, at no page, is always there
  }
  if (!metrics_) metrics_ = std::make_unique<page::QtFontMetrics>(QString::fromStdU16String(settings_.FontFamily));
  int made = int(from.State.PagesDone());
  const int last = std::min(index + kAround, count_ - 1);
  page::PageLayouter layouter(*metrics_, settings_, [&](page::Page&& page, size_t) {
    const int at = made++;
    if (Near(at) && !held_.count(at)) Hold(at, std::move(page));
    return at < last;
  }, from.State);
  bool going = true;
  for (size_t l = from.Line; going && l < text_->size(); ++l) {
    const ruby::RubyLine& line = (*text_)[l];
    going = l == from.Line ? layouter.AddPiece(Piece(line, from.Segment, line.size())) && layouter.EndLine()
                           : layouter.AddLine(line);
  }
  if (going) layouter.Finish();
}

}  // namespace kanasoe::pageview
