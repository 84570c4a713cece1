#include "widgets/rich_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QUrl>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWheelEvent>
#include <algorithm>

namespace kanasoe {

namespace {

bool IsLineBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// Line breaks as the editor counts them: CR LF, CR, LF or U+2029.
qsizetype CountLineBreaks(const QString& text) {
  qsizetype breaks = 0;
  const QChar* c = text.constData();
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i)
    breaks += IsLineBreak(c[i]) && !(c[i] == u'\r' && i + 1 < n && c[i + 1] == u'\n');
  return breaks;
}

// Joins the lines into paragraphs of up to `perBlock` lines: the breaks
// inside a paragraph become line separators. A final break stays a
// paragraph's end, so an empty last line is an empty paragraph as before.
void PackLines(QString& text, int perBlock) {
  QChar* out = text.data();
  const QChar* in = out;
  const qsizetype n = text.size();
  int inBlock = 0;
  qsizetype kept = 0;
  for (qsizetype i = 0; i < n; ++i) {
    QChar c = in[i];
    if (c == u'\r' && i + 1 < n && in[i + 1] == u'\n') c = in[++i];
    if (IsLineBreak(c) && i + 1 < n) {
      if (++inBlock < perBlock) {
        c = QChar::LineSeparator;
      } else {
        c = u'\n';
        inBlock = 0;
      }
    }
    out[kept++] = c;
  }
  text.truncate(kept);
}

int LinesIn(const QTextBlock& block) { return int(block.text().count(QChar::LineSeparator)) + 1; }

// Where line `k` of a paragraph starts within its text.
int LineStartIn(const QString& text, int k) {
  int at = 0;
  for (; k > 0; --k) {
    const int next = int(text.indexOf(QChar::LineSeparator, at));
    if (next < 0) return int(text.size());
    at = next + 1;
  }
  return at;
}

}  // namespace

RichEdit::RichEdit(QWidget* parent)
    : QPlainTextEdit(parent), colours_(std::make_unique<DeferredColours>(*this)) {
  designFont_ = font();
  setLineWrapMode(QPlainTextEdit::NoWrap);
  SetBothScrollBars(true);
  connect(document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
    CountPackedLines(position, added);
    // A step's own change arrives as it ends: its colours come after it.
    if (steps_ == 0) colours_->FollowEdit(position, removed, added);
  });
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
  if (packed_) text.replace(QChar::LineSeparator, QLatin1Char('\n'));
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
  return LinesWithLast() - (EndsInEmptyLine() ? 1 : 0);
}

int RichEdit::LinesWithLast() const {
  // A packed paragraph's rows are its lines: it never wraps.
  return packed_ ? document()->lineCount() : document()->blockCount();
}

bool RichEdit::EndsInEmptyLine() const {
  const int characters = document()->characterCount();
  if (characters <= 1) return true;
  const QChar last = document()->characterAt(characters - 2);
  return last == QChar::ParagraphSeparator || (packed_ && last == QChar::LineSeparator);
}

QTextBlock RichEdit::BlockOfLine(int line, int* lineInBlock) const {
  *lineInBlock = 0;
  if (!packed_) return document()->findBlockByNumber(line);
  if (line < 0 || line >= document()->lineCount()) return {};
  const QTextBlock block = document()->findBlockByLineNumber(line);
  *lineInBlock = line - block.firstLineNumber();
  return block;
}

int RichEdit::LineOfPosition(int position) const {
  QTextBlock block = document()->findBlock(position);
  if (!block.isValid()) block = document()->lastBlock();
  if (!packed_) return block.blockNumber();
  const int inBlock = std::clamp(position - block.position(), 0, block.length() - 1);
  return block.firstLineNumber() + int(block.text().left(inBlock).count(QChar::LineSeparator));
}

QString RichEdit::LineText(int line) const {
  int k = 0;
  const QTextBlock block = BlockOfLine(line, &k);
  if (!block.isValid()) return {};
  const QString text = block.text();
  if (!packed_) return text;
  const int start = LineStartIn(text, k);
  const int end = int(text.indexOf(QChar::LineSeparator, start));
  return text.mid(start, end < 0 ? -1 : end - start);
}

std::vector<int> RichEdit::LineStarts() const {
  std::vector<int> starts;
  starts.reserve(std::size_t(LineCount()));
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    starts.push_back(block.position());
    if (!packed_) continue;
    const QString text = block.text();
    for (int at = 0; (at = int(text.indexOf(QChar::LineSeparator, at))) >= 0; ++at)
      starts.push_back(block.position() + at + 1);
  }
  starts.resize(std::size_t(LineCount()));
  return starts;
}

void RichEdit::SetText(QString text) {
  colours_->Drop();  // a new text: no history to colour
  packed_ = CountLineBreaks(text) + 1 >= packFrom_ && !text.contains(QChar::LineSeparator);
  if (packed_) {
    PackLines(text, kLinesPerBlock);
    ApplyWrap();
  }
  setPlainText(text);
  ApplyWrap();  // a short text wraps again if it should, once it is in
}

void RichEdit::ReplaceText(QString text) {
  const bool pack = CountLineBreaks(text) + 1 >= packFrom_ && !text.contains(QChar::LineSeparator);
  // Undone into a box that no longer counted its packed lines: start anew.
  colours_->Finish();  // they belong to the text replaced, and its step
  if (packed_ && !pack) {
    SetText(std::move(text));
    return;
  }
  if (pack) {
    PackLines(text, kLinesPerBlock);
    if (!packed_) {
      packed_ = true;
      ApplyWrap();
    }
  }
  if (steps_ == 0) ForgetLongHistory();
  // The whole text in the typing format, as setPlainText gives it, but as
  // one change kept for undo.
  const QTextCharFormat format = currentCharFormat();
  QTextCursor c(document());
  c.beginEditBlock();
  c.select(QTextCursor::Document);
  c.insertText(text, format);
  c.endEditBlock();
  // Inside a step the change is told only when the step ends: the packed
  // lines are counted now, for the line queries of the rest of the step.
  if (packed_) CountPackedLines(0, document()->characterCount());
  SetSel(0, 0);
  ApplyWrap();
}

void RichEdit::Clear() {
  // Emptied by an edit the box stays packed: undoing it brings packed lines back.
  packed_ = false;
  colours_->Drop();
  clear();
  ApplyWrap();
}

void RichEdit::CountPackedLines(int position, int added) {
  if (!packed_) return;
  bool changed = false;
  QTextBlock block = document()->findBlock(position);
  const QTextBlock last = document()->findBlock(position + added);
  for (; block.isValid(); block = block.next()) {
    const int lines = LinesIn(block);
    if (block.lineCount() != lines) {
      block.setLineCount(lines);
      changed = true;
    }
    if (block == last) break;
  }
  if (changed) {
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
  }
}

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
  // Face and style, not size: the size is the box's, which zooming changes.
  QFont face;
  face.setFamilies(font.families());
  face.setWeight(font.weight());
  face.setItalic(font.italic());
  face.setStyleStrategy(font.styleStrategy());
  QTextCharFormat format;
  format.setFont(face, QTextCharFormat::FontPropertiesSpecifiedOnly);
  format.setForeground(color);
  setCurrentCharFormat(format);
}

void RichEdit::SetTypingColor(const QColor& color) {
  QTextCharFormat format;
  format.setForeground(color);
  mergeCurrentCharFormat(format);
}

void RichEdit::SetWordWrap(bool wrap) {
  wrapWanted_ = wrap;
  ApplyWrap();
}

void RichEdit::ApplyWrap() {
  // A packed text is long, and its rows must stay its lines: it wraps once
  // it is replaced.
  const bool wrap = wrapWanted_ && !packed_;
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
  // Unwrapped, the scroll bar counts a packed text's lines.
  if (packed_) return std::clamp(verticalScrollBar()->value(), 0, std::max(0, LinesWithLast() - 1));
  const QTextBlock block = firstVisibleBlock();
  return block.isValid() ? block.blockNumber() : 0;
}

int RichEdit::LineIndex(int line) const {
  int k = 0;
  const QTextBlock block = BlockOfLine(line, &k);
  if (!block.isValid()) return -1;
  return block.position() + (k > 0 ? LineStartIn(block.text(), k) : 0);
}

QPoint RichEdit::PosFromChar(int index) const {
  QTextCursor c(document());
  c.setPosition(std::clamp(index, 0, document()->characterCount() - 1));
  return cursorRect(c).topLeft() + viewport()->pos();
}

int RichEdit::LineBottom(int line) const {
  int k = 0;
  const QTextBlock block = BlockOfLine(line, &k);
  if (!block.isValid()) return 0;
  QRectF rect = blockBoundingGeometry(block).translated(contentOffset());
  if (const QTextLayout* rows = block.layout(); packed_ && rows && rows->lineCount() > k)
    rect.setBottom(rect.top() + rows->lineAt(k).y() + rows->lineAt(k).height());
  return int(rect.bottom()) + viewport()->y();
}

QRect RichEdit::FirstRow(int line) const {
  int k = 0;
  const QTextBlock block = BlockOfLine(line, &k);
  if (!block.isValid()) return {};
  QRectF rect = blockBoundingGeometry(block).translated(contentOffset());
  if (const QTextLayout* rows = block.layout(); rows && rows->lineCount() > k) {
    rect.setTop(rect.top() + rows->lineAt(k).y());
    rect.setHeight(rows->lineAt(k).height());
  }
  return QRect(QPoint(viewport()->x(), qRound(rect.top()) + viewport()->y()),
               QSize(viewport()->width(), qRound(rect.height())));
}

void RichEdit::LineScroll(int lines) {
  if (lines == 0) return;
  const int target = std::clamp(FirstVisibleLine() + lines, 0, LinesWithLast() - 1);
  // The vertical scroll bar counts rows; a line starts at its first, and a
  // packed line is one row.
  verticalScrollBar()->setValue(packed_ ? target
                                        : document()->findBlockByNumber(target).firstLineNumber());
}

void RichEdit::ScrollToTop() { verticalScrollBar()->setValue(0); }

QPoint RichEdit::ScrollPosition() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void RichEdit::SetScrollPosition(QPoint position) {
  horizontalScrollBar()->setValue(position.x());
  verticalScrollBar()->setValue(position.y());
}

void RichEdit::CopyContentFrom(const RichEdit& source) {
  source.ApplyColours();
  Clear();
  packed_ = source.packed_;
  ApplyWrap();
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
  if (colours_->Pending())
    colours_->ShowInView(document()->findBlockByNumber(shapedFrom_), document()->findBlockByNumber(shapedTo_));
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
  // Files are the window's to open, not text to insert.
  if (source->hasUrls() && !source->urls().isEmpty() && source->urls().front().isLocalFile()) return false;
  return (!plainTextMode_ && source->hasHtml()) || QPlainTextEdit::canInsertFromMimeData(source);
}

QMimeData* RichEdit::createMimeDataFromSelection() const {
  ApplyColours();  // the copy carries the readings' colours
  return QPlainTextEdit::createMimeDataFromSelection();
}

void RichEdit::insertFromMimeData(const QMimeData* source) {
  ApplyColours();
  if (plainTextMode_ || !source->hasHtml()) {
    if (!source->hasText() || !InsertPacked(source->text()))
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

bool RichEdit::InsertPacked(QString text) {
  // A long plain text pasted is packed as one put in whole is, and the box
  // with it, unless either holds line separators of its own.
  if (CountLineBreaks(text) + 1 < packFrom_ || text.contains(QChar::LineSeparator)) return false;
  if (!packed_) {
    if (document()->toRawText().contains(QChar::LineSeparator)) return false;
    packed_ = true;
    ApplyWrap();
    CountPackedLines(0, document()->characterCount());
  }
  PackLines(text, kLinesPerBlock);
  QTextCursor c = textCursor();
  c.insertText(text);
  setTextCursor(c);
  ensureCursorVisible();
  return true;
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
