// Colours for many ranges of an editor's text, shown at once and put into
// the document's character formats later. Tens of thousands of format
// changes take a tenth of a second and more; the lines in view only need
// a few. So the lines in view get the colours as their layouts' extra
// formats (drawn, never saved, copied or undone), and the document's own
// formats follow in short slices while the window is idle, undone with
// the step that asked for them. Whatever would read or change the formats
// first finishes them: any key, click, drop or input method event in the
// application, and the editor's own rewrites, copies and undo (Finish).
#pragma once

#include <QColor>
#include <QObject>
#include <QTimer>
#include <vector>

class QPlainTextEdit;
class QTextBlock;

namespace kanasoe {

class DeferredColours : public QObject {
 public:
  struct Range {
    int start;
    int length;
  };

  explicit DeferredColours(QPlainTextEdit& edit);
  ~DeferredColours() override;

  // Takes over ranges (absolute, clipped to the text, in any order) to be
  // painted in `color`. `joinStep`: the formats are undone with the last
  // step (the rewrite they colour); otherwise they make a step of their own.
  void Start(std::vector<Range> ranges, const QColor& color, bool joinStep);
  bool Pending() const { return next_ < ranges_.size(); }
  // Every format still pending put into the document now.
  void Finish();
  // The text they were meant for is gone (a new text, the box emptied).
  void Drop();
  // The blocks from `first` to `last` are about to be painted: those with
  // pending colours get them as extra formats.
  void ShowInView(const QTextBlock& first, const QTextBlock& last);
  // The document changed while colours were pending, by an edit nobody
  // finished them for: they follow the text, and make a step of their own.
  void FollowEdit(int position, int removed, int added);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplySlice(std::size_t count);
  void ClearShown();
  void Stop();

  QPlainTextEdit& edit_;
  std::vector<Range> ranges_;  // by start
  std::size_t next_ = 0;       // the first not yet in the document
  QColor color_;
  bool groupStarted_ = false;  // the undo step the formats go into exists
  bool applying_ = false;
  bool filtering_ = false;
  std::vector<int> shown_;  // blocks given extra formats, by number
  QTimer idle_;
};

}  // namespace kanasoe
