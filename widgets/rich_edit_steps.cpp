// The editor's steps for undo (the program's rewrites and their colours),
// and zoom.
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>
#include <algorithm>

#include "widgets/rich_edit.h"

namespace kanasoe {

RichEdit::UndoStep::UndoStep(RichEdit& edit) : edit_(edit), cursor_(edit.document()) {
  // Colours still to come belong to the step before this one.
  edit_.colours_->Finish();
  if (edit_.steps_++ == 0) edit_.ForgetLongHistory();
  cursor_.beginEditBlock();
}

RichEdit::UndoStep::~UndoStep() {
  cursor_.endEditBlock();
  --edit_.steps_;
}

void RichEdit::ForgetLongHistory() {
  // Undo keeps the text a rewrite replaces and the colours it gives, and
  // the document keeps every text it ever held while undo is on (some
  // megabytes a pass over a novel): of a long text only the last rewrite
  // is kept, so memory follows the text, not the number of passes over it.
  // Switching undo off forgets the history and gives that text back.
  if (document()->characterCount() < kKeepOneRewriteFrom) return;
  document()->setUndoRedoEnabled(false);
  document()->setUndoRedoEnabled(true);
}

void RichEdit::ColorRanges(const std::vector<Range>& ranges, const QColor& color) {
  colours_->Finish();
  if (ranges.size() >= deferColoursFrom_) {
    colours_->Start(ranges, color, steps_ > 0);
    return;
  }
  // One edit block and absolute positions: each change outside a block
  // would lay the whole document out again.
  QTextCharFormat format;
  format.setForeground(color);
  const int end = document()->characterCount() - 1;
  // Recorded for undo: switching undo off would forget the whole history.
  QTextCursor c(document());
  c.beginEditBlock();
  for (const Range& r : ranges) {
    const int from = std::clamp(r.start, 0, end);
    const int to = std::clamp(r.start + r.length, from, end);
    if (to > from) {
      c.setPosition(from);
      c.setPosition(to, QTextCursor::KeepAnchor);
      c.mergeCharFormat(format);
    }
  }
  c.endEditBlock();
}

void RichEdit::ApplyColours() const { colours_->Finish(); }

bool RichEdit::ColoursPending() const { return colours_->Pending(); }

void RichEdit::SetZoom(int percent) {
  zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
  QFont zoomed = font();
  if (designFont_.pixelSize() > 0)
    zoomed.setPixelSize(std::max(1, qRound(designFont_.pixelSize() * zoom_ / 100.0)));
  else
    zoomed.setPointSizeF(designFont_.pointSizeF() * zoom_ / 100.0);
  setFont(zoomed);
  document()->setDefaultFont(zoomed);
}

void RichEdit::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    const int delta = event->angleDelta().y();
    if (delta != 0) emit ZoomRequested(delta > 0 ? 1 : -1);
    event->accept();
    return;
  }
  QPlainTextEdit::wheelEvent(event);
}

}  // namespace kanasoe
