#include "platform/rich_edit.h"

#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>

namespace kanasoe {

RichEdit::RichEdit(QWidget* parent) : QPlainTextEdit(parent) {
  designFont_ = font();
  setLineWrapMode(QPlainTextEdit::NoWrap);
  SetBothScrollBars(true);
}

RichEdit::~RichEdit() = default;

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
  const auto mode = wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
  if (lineWrapMode() == mode) return;
  setLineWrapMode(mode);
  emit RowsReflowed();
}

bool RichEdit::WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }

void RichEdit::SetBothScrollBars(bool both) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(both ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

int RichEdit::FirstVisibleLine() const {
  // The line at the top edge, also when only its lower rows are in view.
  const QTextBlock block = firstVisibleBlock();
  return block.isValid() ? block.blockNumber() : 0;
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
  const QRectF rect = blockBoundingGeometry(block).translated(contentOffset());
  return int(rect.bottom()) + viewport()->y();
}

QRect RichEdit::FirstRow(int line) const {
  const QTextBlock block = document()->findBlockByNumber(line);
  if (!block.isValid()) return {};
  QRectF rect = blockBoundingGeometry(block).translated(contentOffset());
  if (const QTextLayout* rows = block.layout(); rows && rows->lineCount() > 0) {
    rect.setTop(rect.top() + rows->lineAt(0).y());
    rect.setHeight(rows->lineAt(0).height());
  }
  return QRect(QPoint(viewport()->x(), qRound(rect.top()) + viewport()->y()),
               QSize(viewport()->width(), qRound(rect.height())));
}

void RichEdit::LineScroll(int lines) {
  if (lines == 0) return;
  const int target = std::clamp(FirstVisibleLine() + lines, 0, document()->blockCount() - 1);
  // The vertical scroll bar counts rows; a line starts at its first.
  verticalScrollBar()->setValue(document()->findBlockByNumber(target).firstLineNumber());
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

void RichEdit::CopyContentFrom(const RichEdit& source) {
  clear();
  QTextCursor c(document());
  c.insertFragment(QTextDocumentFragment(source.document()));
}

void RichEdit::resizeEvent(QResizeEvent* event) {
  const bool newWidth = event->size().width() != event->oldSize().width();
  if (newWidth && !WordWrap()) {
    // Unwrapped lines do not depend on the width, yet Qt would lay every
    // line out again and give each a layout of its own, some hundreds of
    // bytes a line: the box passes the change on as one of height only.
    QResizeEvent heightOnly(event->size(), QSize(event->size().width(), event->oldSize().height()));
    QPlainTextEdit::resizeEvent(&heightOnly);
    return;
  }
  QPlainTextEdit::resizeEvent(event);
  if (newWidth) emit RowsReflowed();
}

void RichEdit::paintEvent(QPaintEvent* event) {
  KeepShapesInView();
  QPlainTextEdit::paintEvent(event);
}

void RichEdit::KeepShapesInView() {
  // Qt shapes a line's glyphs again at every paint (each key, each blink of
  // the caret) unless its layout keeps them. Only the lines in view keep
  // them; a line that leaves the view gives its layout up and is laid out
  // again if it comes back, so memory follows the view, not the text.
  const QTextBlock first = firstVisibleBlock();
  if (!first.isValid()) return;
  const qreal bottom = viewport()->height();
  qreal top = blockBoundingGeometry(first).translated(contentOffset()).top();
  QTextBlock last = first;
  for (QTextBlock block = first; block.isValid() && top < bottom; block = block.next()) {
    block.layout()->setCacheEnabled(true);
    last = block;
    top += blockBoundingRect(block).height();
  }
  for (int line = shapedFrom_; line <= shapedTo_; ++line) {
    if (line >= first.blockNumber() && line <= last.blockNumber()) continue;
    const QTextBlock gone = document()->findBlockByNumber(line);
    if (!gone.isValid()) break;
    gone.layout()->setCacheEnabled(false);
    gone.layout()->clearLayout();
  }
  shapedFrom_ = first.blockNumber();
  shapedTo_ = last.blockNumber();
}

bool RichEdit::canInsertFromMimeData(const QMimeData* source) const {
  return (!plainTextMode_ && source->hasHtml()) || QPlainTextEdit::canInsertFromMimeData(source);
}

void RichEdit::insertFromMimeData(const QMimeData* source) {
  if (plainTextMode_ || !source->hasHtml()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  // Rich text keeps its characters' formats; its paragraphs become lines,
  // table cells included, and pictures are left out.
  QTextDocument pasted;
  QTextCursor(&pasted).insertFragment(QTextDocumentFragment::fromHtml(source->html(), document()));
  QTextCursor c = textCursor();
  c.beginEditBlock();
  c.removeSelectedText();
  for (QTextBlock block = pasted.begin(); block.isValid(); block = block.next()) {
    if (block != pasted.begin()) c.insertBlock();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      QString text = it.fragment().text();
      text.remove(QChar::ObjectReplacementCharacter);
      if (!text.isEmpty()) c.insertText(text, it.fragment().charFormat());
    }
  }
  c.endEditBlock();
  setTextCursor(c);
  ensureCursorVisible();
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
