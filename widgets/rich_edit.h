// The rich-text box the windows edit documents in: a plain-text editor that
// keeps character formats (fonts, sizes, styles, colours), with the line,
// selection and scrolling queries the main window needs. Lines are the
// document's paragraphs (never display wrap points); positions count UTF-16
// code units with one unit per line break, so line i starts at LineIndex(i).
//
// Qt spends about 200 bytes on each paragraph, so a plain text of
// kPackFromLines lines or more is kept as paragraphs of up to kLinesPerBlock
// lines joined by line separators (U+2028): millions of short lines then
// take megabytes, not gigabytes. Such a text is long and never wraps; every query
// here still counts its lines, and Text() gives them joined by LF.
//
// Only the lines in view are laid out, so a text of a million lines scrolls,
// jumps to its end and takes a key as quickly as a short one; the price is
// that paragraph formats (alignment, indents, tables, pictures) are not kept,
// which the documents this program reads and writes never carry.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QPlainTextEdit>
#include <QRect>
#include <QTextBlock>
#include <QTextCursor>
#include <functional>
#include <memory>
#include <vector>

#include "widgets/deferred_colours.h"

namespace kanasoe {

class RichEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit RichEdit(QWidget* parent = nullptr);
  ~RichEdit() override;

  // The designed font: what the pass gives the text and what the gutter
  // measures with. Changing only the widget's face (ChangeFont) keeps it.
  QFont Font() const { return designFont_; }
  void SetFont(const QFont& font);

  static constexpr int kLinesPerBlock = 64;
  static constexpr int kPackFromLines = 100000;

  // Lines joined by LF; no-break spaces and other characters are kept as typed.
  QString Text() const;
  // The lines of the text; a final line break does not start another line,
  // and an empty box has none.
  QStringList Lines() const;
  int LineCount() const;
  // Lines counted as the editor's paragraphs are: an empty last line (after
  // a final line break) counts too.
  int LinesWithLast() const;
  // The text ends in a line break, or the box is empty.
  bool EndsInEmptyLine() const;
  int LineOfPosition(int position) const;
  QString LineText(int line) const;
  // Where each line starts, in order.
  std::vector<int> LineStarts() const;

  // Replaces the whole text with plain text in one change; a long text is
  // packed (see above) unless it holds line separators of its own. The undo
  // history starts anew (a text loaded is no edit to take back).
  void SetText(QString text);
  // The same as one step the user can undo (the program's rewrites: a pass,
  // a restyle). Packed as SetText would; when the packing would change, the
  // history starts anew as with SetText. Over a text of kKeepOneRewriteFrom
  // units or more the earlier history is forgotten: each rewrite of it keeps
  // a copy of the whole text.
  static constexpr int kKeepOneRewriteFrom = 25000;  // 50,000 bytes of UTF-16
  void ReplaceText(QString text);

  // Every change made while a step lives is undone and redone as one; steps
  // nest. The editor's layout follows when the outermost step ends. Over a
  // long text the history before the step is forgotten (see ReplaceText).
  class UndoStep {
   public:
    explicit UndoStep(RichEdit& edit);
    ~UndoStep();
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

   private:
    RichEdit& edit_;
    QTextCursor cursor_;
  };
  // Empties the box, which then takes any text as a new one (packed or not).
  void Clear();
  // Whether the text is packed, so that its line separators end lines.
  bool PackedLines() const { return packed_; }
  // For tests: the lines from which a text is packed.
  void SetPackingFrom(int lines) { packFrom_ = lines; }
  bool IsEmpty() const;

  int SelStart() const;
  int SelLength() const;
  void SetSel(int start, int length);
  // Format of the text typed next (the empty selection at the caret). The
  // size is left to the box's font, so that zooming scales the text.
  void SetTypingFormat(const QFont& font, const QColor& color);
  void SetTypingColor(const QColor& color);

  // Plain-text mode: what is pasted or dropped arrives without formatting.
  // Otherwise it keeps its character formats, line by line.
  void SetPlainTextMode(bool plain) { plainTextMode_ = plain; }
  bool PlainTextMode() const { return plainTextMode_; }

  // A packed text does not wrap until it is replaced; WordWrap() tells
  // whether the text wraps now.
  void SetWordWrap(bool wrap);
  bool WordWrap() const;
  // Both scroll bars, or the vertical one only.
  void SetBothScrollBars(bool both);

  // Editor queries in lines of the document.
  int FirstVisibleLine() const;
  int LineIndex(int line) const;        // -1 past the last line
  QPoint PosFromChar(int index) const;  // top-left in the widget's own coordinates
  int LineBottom(int line) const;       // bottom of a line in the same coordinates
  // The first row of a line in the same coordinates; meant for lines in or
  // near the view.
  QRect FirstRow(int line) const;
  void LineScroll(int lines);
  void ScrollToTop();
  // The scroll bars' values (x sideways, y down), to put back after a change
  // that moved the caret.
  QPoint ScrollPosition() const;
  void SetScrollPosition(QPoint position);

  // Colours many ranges with absolute positions; every range is clipped to
  // the text. The caret and the view stay where they are. Undone with the
  // rewrite before it when inside an UndoStep, else as a step of its own.
  // From kDeferColoursFrom ranges on, the lines in view show the colours
  // at once and the document's formats follow while the window is idle
  // (see DeferredColours); ApplyColours puts them in at once.
  using Range = DeferredColours::Range;
  static constexpr std::size_t kDeferColoursFrom = 2000;
  void ColorRanges(const std::vector<Range>& ranges, const QColor& color);
  // Every colour still to come put into the document's formats now: before
  // anything reads them (a save, a copy) or changes the text.
  void ApplyColours() const;
  bool ColoursPending() const;
  // For tests: the number of ranges from which colours are deferred.
  void SetDeferColoursFrom(std::size_t ranges) { deferColoursFrom_ = ranges; }

  // Replaces the content with another box's, formatting included.
  void CopyContentFrom(const RichEdit& source);

  // Zoom in percent of the designed font's size (the text without sizes of
  // its own scales with it), from kMinZoom to kMaxZoom.
  static constexpr int kMinZoom = 50, kMaxZoom = 400, kZoomStep = 10;
  void SetZoom(int percent);
  int Zoom() const { return zoom_; }

  // Redrawing off while a long change runs; calls may nest.
  void SuspendRedraw();
  void ResumeRedraw();

 signals:
  // Ctrl and the wheel asked for a larger (steps > 0) or smaller text.
  void ZoomRequested(int steps);
  // The text's rows flowed anew: word wrap was switched, or a wrapping view
  // changed its width.
  void RowsReflowed();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Files dragged here are refused, so that the window opens them.
  bool canInsertFromMimeData(const QMimeData* source) const override;
  QMimeData* createMimeDataFromSelection() const override;
  void insertFromMimeData(const QMimeData* source) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void KeepShapesInView();
  void ApplyWrap();
  // A packed paragraph counts as many rows as it has lines, laid out or not,
  // so that the scroll bar and the line queries count lines.
  void CountPackedLines(int position, int added);
  // Inserts a long plain text packed; false (nothing done) for a short one.
  bool InsertPacked(QString text);
  QTextBlock BlockOfLine(int line, int* lineInBlock) const;
  void ForgetLongHistory();

  QFont designFont_;
  int redrawSuspended_ = 0;
  bool plainTextMode_ = false;
  bool packed_ = false;
  bool wrapWanted_ = false;
  int packFrom_ = kPackFromLines;
  int zoom_ = 100;
  int steps_ = 0;  // UndoSteps alive
  int shapedFrom_ = 0, shapedTo_ = -1;  // the lines whose layouts keep their shapes
  std::size_t deferColoursFrom_ = kDeferColoursFrom;
  std::unique_ptr<DeferredColours> colours_;
};

}  // namespace kanasoe
