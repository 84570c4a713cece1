#include "platform/rich_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QtMath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>

namespace kanasoe {

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent) {
  designFont_ = font();
  setLineWrapMode(QTextEdit::NoWrap);
  SetBothScrollBars(true);
  connect(document(), &QTextDocument::contentsChange, this, [this](int from, int, int) { LayOutFrom(from); });
}

// The document outlives this part of the box: it must not call back into it.
RichEdit::~RichEdit() { disconnect(document(), nullptr, this, nullptr); }

void RichEdit::SetFont(const QFont& font) {
  designFont_ = font;
  setFont(font);
  document()->setDefaultFont(font);
}

QString RichEdit::Text() const {
  // toPlainText() would turn no-break spaces into spaces.
  QString text = document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

QStringList RichEdit::Lines() const {
  QStringList lines = Text().split(QLatin1Char('\n'));
  lines.resize(LineCount());
  return lines;
}

int RichEdit::LineCount() const {
  // An empty last line (after a final line break, or in an empty box) is
  // where the caret can go, not a line of the text.
  const int blocks = document()->blockCount();
  return document()->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

void RichEdit::SetText(const QString& text) { setPlainText(text); }

bool RichEdit::IsEmpty() const { return document()->characterCount() <= 1; }

int RichEdit::SelStart() const { return textCursor().selectionStart(); }

int RichEdit::SelLength() const {
  const QTextCursor c = textCursor();
  return c.selectionEnd() - c.selectionStart();
}

void RichEdit::SetSel(int start, int length) {
  const int end = document()->characterCount() - 1;
  start = std::clamp(start, 0, end);
  QTextCursor c(document());
  c.setPosition(start);
  c.setPosition(std::clamp(start + length, start, end), QTextCursor::KeepAnchor);
  setTextCursor(c);
}

void RichEdit::SetTypingFormat(const QFont& font, const QColor& color) {
  QTextCharFormat format;
  format.setFont(font);
  format.setForeground(color);
  setCurrentCharFormat(format);
}

void RichEdit::SetTypingColor(const QColor& color) {
  QTextCharFormat format;
  format.setForeground(color);
  mergeCurrentCharFormat(format);
}

void RichEdit::SetWordWrap(bool wrap) {
  const auto mode = wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap;
  if (lineWrapMode() != mode) setLineWrapMode(mode);
}

bool RichEdit::WordWrap() const { return lineWrapMode() != QTextEdit::NoWrap; }

void RichEdit::SetBothScrollBars(bool both) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(both ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

int RichEdit::FirstVisibleLine() const {
  // The first line whose bottom is below the top edge, one pixel down: the
  // line whose top edge sits on the border is the first visible one, not the
  // line that ended there. Asking a line's place lays the text out up to that
  // line only, so the search gallops from the top: a long text just loaded is
  // not laid out whole (hit-testing the point would do that).
  const qreal top = verticalScrollBar()->value() + 1;
  const QAbstractTextDocumentLayout* layout = document()->documentLayout();
  auto below = [&](int line) {
    return layout->blockBoundingRect(document()->findBlockByNumber(line)).bottom() > top;
  };
  const int last = document()->blockCount() - 1;
  int low = 0, high = 0;  // the answer lies in [low, high]
  while (high < last && !below(high)) {
    low = high + 1;
    high = std::min(last, high * 2 + 1);
  }
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (below(mid)) high = mid;
    else low = mid + 1;
  }
  return low;
}

int RichEdit::LineIndex(int line) const {
  const QTextBlock block = document()->findBlockByNumber(line);
  return block.isValid() ? block.position() : -1;
}

QPoint RichEdit::PosFromChar(int index) const {
  QTextCursor c(document());
  c.setPosition(std::clamp(index, 0, document()->characterCount() - 1));
  return cursorRect(c).topLeft() + viewport()->pos();
}

int RichEdit::LineBottom(int line) const {
  const QTextBlock block = document()->findBlockByNumber(line);
  if (!block.isValid()) return 0;
  const QRectF rect = document()->documentLayout()->blockBoundingRect(block);
  return int(rect.bottom()) - verticalScrollBar()->value() + viewport()->y();
}

void RichEdit::LineScroll(int lines) {
  if (lines == 0) return;
  const int target = std::clamp(FirstVisibleLine() + lines, 0, document()->blockCount() - 1);
  const QTextBlock block = document()->findBlockByNumber(target);
  const QRectF rect = document()->documentLayout()->blockBoundingRect(block);
  verticalScrollBar()->setValue(qCeil(rect.top()));
}

void RichEdit::ScrollToTop() { verticalScrollBar()->setValue(0); }

void RichEdit::ColorRanges(const std::vector<Range>& ranges, const QColor& color,
                           const std::function<void()>& pump) {
  // One edit block and absolute positions: each change outside a block
  // would lay the whole document out again.
  QTextCharFormat format;
  format.setForeground(color);
  const int end = document()->characterCount() - 1;
  // Colour is not an edit to undo, and recording 100,000 of them costs time.
  const bool undo = document()->isUndoRedoEnabled();
  document()->setUndoRedoEnabled(false);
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
    if (pump) pump();
  }
  c.endEditBlock();
  document()->setUndoRedoEnabled(undo);
}

void RichEdit::LayOut(const std::function<void()>& pump) {
  // Asking for a block's place lays the text out up to that block.
  constexpr int kSlice = 8192;
  QAbstractTextDocumentLayout* layout = document()->documentLayout();
  int sinceLast = 0;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
    sinceLast += b.length();
    if (sinceLast >= kSlice) {
      layout->blockBoundingRect(b);
      sinceLast = 0;
      if (pump) pump();
    }
  }
  layout->documentSize();
}

void RichEdit::CopyContentFrom(const RichEdit& source) {
  clear();
  QTextCursor c(document());
  c.insertFragment(QTextDocumentFragment(source.document()));
}

namespace {

// Swallows the timer events that drive the document's incremental layout.
class LayoutHold : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

}  // namespace

void RichEdit::SuspendLayout() {
  if (layoutHold_) return;
  layoutHold_ = new LayoutHold(this);
  document()->documentLayout()->installEventFilter(layoutHold_);
  layoutSteps_.stop();
}

void RichEdit::ResumeLayout() {
  if (!layoutHold_) return;
  document()->documentLayout()->removeEventFilter(layoutHold_);
  delete layoutHold_;
  layoutHold_ = nullptr;
  if (laidOutTo_ >= 0) layoutSteps_.start(0, this);
}

void RichEdit::LayOutFrom(int position) {
  laidOutTo_ = laidOutTo_ < 0 ? position : std::min(laidOutTo_, position);
  if (!stepHold_) {
    stepHold_ = new LayoutHold(this);
    document()->documentLayout()->installEventFilter(stepHold_);
  }
  if (!layoutHold_) layoutSteps_.start(0, this);
}

void RichEdit::LayOutStep() {
  // Slices of characters until the time is up, so the window answers
  // between them; asking a block's place lays the text out up to it.
  constexpr int kSlice = 4096;
  constexpr int kMilliseconds = 15;
  QAbstractTextDocumentLayout* layout = document()->documentLayout();
  const int end = document()->characterCount() - 1;
  QElapsedTimer clock;
  clock.start();
  while (laidOutTo_ + kSlice < end) {
    laidOutTo_ += kSlice;
    layout->blockBoundingRect(document()->findBlock(laidOutTo_));
    if (clock.elapsed() >= kMilliseconds) return;
  }
  layout->documentSize();  // the rest, and the size is reported once the hold is off
  laidOutTo_ = -1;
  layoutSteps_.stop();
  document()->documentLayout()->removeEventFilter(stepHold_);
  delete stepHold_;
  stepHold_ = nullptr;
}

void RichEdit::timerEvent(QTimerEvent* event) {
  if (event->timerId() == layoutSteps_.timerId()) {
    LayOutStep();
    return;
  }
  QTextEdit::timerEvent(event);
}

void RichEdit::SuspendRedraw() {
  if (redrawSuspended_++ == 0) setUpdatesEnabled(false);
}

void RichEdit::ResumeRedraw() {
  if (redrawSuspended_ > 0 && --redrawSuspended_ == 0) {
    setUpdatesEnabled(true);
    viewport()->update();
  }
}

}  // namespace kanasoe
