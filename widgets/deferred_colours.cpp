#include "widgets/deferred_colours.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace kanasoe {

namespace {

// Some two thousand format changes take a few milliseconds: short enough
// for a slice between two events.
constexpr std::size_t kSlice = 2000;

// Events that begin whatever a person does next: a command, an edit, a copy.
bool StartsAnAction(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
      return true;
    default:
      return false;
  }
}

}  // namespace

DeferredColours::DeferredColours(QPlainTextEdit& edit) : edit_(edit) {
  idle_.setInterval(0);
  connect(&idle_, &QTimer::timeout, this, [this] { ApplySlice(kSlice); });
}

DeferredColours::~DeferredColours() { Stop(); }

void DeferredColours::Start(std::vector<Range> ranges, const QColor& color, bool joinStep) {
  Finish();
  const int end = edit_.document()->characterCount() - 1;
  ranges_.clear();
  ranges_.reserve(ranges.size());
  for (const Range& r : ranges) {
    const int from = std::clamp(r.start, 0, end);
    const int to = std::clamp(r.start + r.length, from, end);
    if (to > from) ranges_.push_back({from, to - from});
  }
  std::stable_sort(ranges_.begin(), ranges_.end(),
                   [](const Range& a, const Range& b) { return a.start < b.start; });
  next_ = 0;
  color_ = color;
  groupStarted_ = joinStep;
  if (!Pending()) return;
  if (!filtering_) {
    QCoreApplication::instance()->installEventFilter(this);
    filtering_ = true;
  }
  idle_.start();
  edit_.viewport()->update();
}

void DeferredColours::Finish() {
  if (Pending()) ApplySlice(ranges_.size());
}

void DeferredColours::Drop() {
  ClearShown();
  ranges_.clear();
  next_ = 0;
  Stop();
}

void DeferredColours::Stop() {
  idle_.stop();
  if (filtering_) {
    QCoreApplication::instance()->removeEventFilter(this);
    filtering_ = false;
  }
}

void DeferredColours::ApplySlice(std::size_t count) {
  if (!Pending() || applying_) return;
  QTextDocument* document = edit_.document();
  QTextCharFormat format;
  format.setForeground(color_);
  const std::size_t end = std::min(ranges_.size(), next_ + count);
  applying_ = true;
  // A change of colour alone: the window is not told of an edit (the step
  // that asked for the colours was told of its rewrite).
  const bool blocked = document->blockSignals(true);
  QTextCursor c(document);
  if (groupStarted_)
    c.joinPreviousEditBlock();
  else
    c.beginEditBlock();
  groupStarted_ = true;
  for (; next_ < end; ++next_) {
    c.setPosition(ranges_[next_].start);
    c.setPosition(ranges_[next_].start + ranges_[next_].length, QTextCursor::KeepAnchor);
    c.mergeCharFormat(format);
  }
  c.endEditBlock();
  document->blockSignals(blocked);
  applying_ = false;
  if (!Pending()) {
    ClearShown();
    ranges_.clear();
    next_ = 0;
    Stop();
  }
}

void DeferredColours::ShowInView(const QTextBlock& first, const QTextBlock& last) {
  if (!Pending() || !first.isValid() || !last.isValid()) return;
  QTextDocument* document = edit_.document();
  QTextCharFormat format;
  format.setForeground(color_);
  for (QTextBlock block = first; block.isValid(); block = block.next()) {
    const int number = block.blockNumber();
    if (std::find(shown_.begin(), shown_.end(), number) == shown_.end()) {
      const int from = block.position(), to = from + block.length();
      auto it = std::lower_bound(ranges_.begin(), ranges_.end(), from,
                                 [](const Range& r, int at) { return r.start < at; });
      QList<QTextLayout::FormatRange> formats;
      for (; it != ranges_.end() && it->start < to; ++it)
        formats.push_back({it->start - from, it->length, format});
      if (!formats.isEmpty()) {
        block.layout()->setFormats(formats);
        // Lays the block out with them, and tells the document no edit.
        document->markContentsDirty(from, block.length());
        shown_.push_back(number);
      }
    }
    if (block == last) break;
  }
}

void DeferredColours::ClearShown() {
  QTextDocument* document = edit_.document();
  int from = -1, to = -1;
  for (const int number : shown_) {
    const QTextBlock block = document->findBlockByNumber(number);
    if (!block.isValid() || block.layout()->formats().isEmpty()) continue;
    block.layout()->clearFormats();
    from = from < 0 ? block.position() : std::min(from, block.position());
    to = std::max(to, block.position() + block.length());
  }
  shown_.clear();
  // Once for them all: blocks out of view are laid out again only when
  // they come back.
  if (from >= 0) document->markContentsDirty(from, to - from);
}

void DeferredColours::FollowEdit(int position, int removed, int added) {
  if (!Pending() || applying_) return;
  // The blocks shown may have moved: every block's extra formats go.
  for (QTextBlock block = edit_.document()->begin(); block.isValid(); block = block.next())
    if (!block.layout()->formats().isEmpty()) block.layout()->clearFormats();
  shown_.clear();
  std::vector<Range> moved;
  moved.reserve(ranges_.size() - next_);
  const int removedEnd = position + removed, shift = added - removed;
  for (std::size_t i = next_; i < ranges_.size(); ++i) {
    const int start = ranges_[i].start, end = start + ranges_[i].length;
    if (end <= position) {
      moved.push_back(ranges_[i]);
    } else if (start >= removedEnd) {
      moved.push_back({start + shift, end - start});
    } else {
      // What the edit took out loses its colour; the rest keeps it.
      if (start < position) moved.push_back({start, position - start});
      if (end > removedEnd) moved.push_back({removedEnd + shift, end - removedEnd});
    }
  }
  ranges_ = std::move(moved);
  next_ = 0;
  // The edit is the last step now: the colours make one of their own.
  groupStarted_ = false;
  if (!Pending()) Stop();
  edit_.viewport()->update();
}

bool DeferredColours::eventFilter(QObject* watched, QEvent* event) {
  if (StartsAnAction(event->type())) Finish();
  return QObject::eventFilter(watched, event);
}

}  // namespace kanasoe
