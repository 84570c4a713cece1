// The rich-text box the windows edit documents in: a QTextEdit with the
// line, selection and scrolling queries the main window needs. Lines are the
// document's paragraphs (never display wrap points); positions count UTF-16
// code units with one unit per line break, so line i starts at LineIndex(i).
#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <functional>
#include <vector>

namespace kanasoe {

class RichEdit : public QTextEdit {
  Q_OBJECT

 public:
  explicit RichEdit(QWidget* parent = nullptr);
  ~RichEdit() override;

  // The designed font: what the pass gives the text and what the gutter
  // measures with. Changing only the widget's face (ChangeFont) keeps it.
  QFont Font() const { return designFont_; }
  void SetFont(const QFont& font);

  // Lines joined by LF; no-break spaces and other characters are kept as typed.
  QString Text() const;
  // The lines of the text; a final line break does not start another line,
  // and an empty box has none.
  QStringList Lines() const;
  int LineCount() const;
  // Replaces the whole text with plain text in one change.
  void SetText(const QString& text);
  bool IsEmpty() const;

  int SelStart() const;
  int SelLength() const;
  void SetSel(int start, int length);
  // Format of the text typed next (the empty selection at the caret).
  void SetTypingFormat(const QFont& font, const QColor& color);
  void SetTypingColor(const QColor& color);

  // Plain-text mode: what is pasted or dropped arrives without formatting.
  void SetPlainTextMode(bool plain) { setAcceptRichText(!plain); }
  bool PlainTextMode() const { return !acceptRichText(); }

  void SetWordWrap(bool wrap);
  bool WordWrap() const;
  // Both scroll bars, or the vertical one only.
  void SetBothScrollBars(bool both);

  // Editor queries in lines of the document.
  int FirstVisibleLine() const;
  int LineIndex(int line) const;        // -1 past the last line
  QPoint PosFromChar(int index) const;  // top-left in the widget's own coordinates
  int LineBottom(int line) const;       // bottom of a line in the same coordinates
  void LineScroll(int lines);
  void ScrollToTop();

  // Colours many ranges in one edit block with absolute positions; every
  // range is clipped to the text. `pump` runs after each range. The caret
  // and the view stay where they are.
  struct Range {
    int start;
    int length;
  };
  void ColorRanges(const std::vector<Range>& ranges, const QColor& color,
                   const std::function<void()>& pump = {});

  // Lays the whole text out now, a slice at a time with `pump` between the
  // slices, so that a long text does not stop the window while it is laid
  // out (moving the caret to its end would do it in one go).
  void LayOut(const std::function<void()>& pump);

  // Replaces the content with another box's, formatting included.
  void CopyContentFrom(const RichEdit& source);

  // Redrawing off while a long change runs; calls may nest.
  void SuspendRedraw();
  void ResumeRedraw();

  // Holds back the document's background layout while a long operation
  // replaces and formats the text: laying out text that is about to change
  // is wasted, and a laid-out document relays every formatted range at once.
  // Queries that need positions still lay out what they ask for.
  void SuspendLayout();
  void ResumeLayout();

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  // The box lays a changed text out in the background itself, in slices of
  // a few milliseconds, instead of leaving it to the document's own timer:
  // that timer's steps stall once the text is some millions of pixels tall
  // (500,000 lines of 16-pixel type never finish), while asking for a
  // block's place lays the same text out in seconds.
  void LayOutFrom(int position);
  void LayOutStep();

  QFont designFont_;
  int redrawSuspended_ = 0;
  QObject* layoutHold_ = nullptr;
  QObject* stepHold_ = nullptr;  // holds back the document's own steps
  QBasicTimer layoutSteps_;
  int laidOutTo_ = -1;  // laid out up to here; -1 when all is
};

}  // namespace kanasoe
