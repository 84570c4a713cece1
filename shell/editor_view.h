// The editor and the controls around it, with the state of their display:
// the line-number gutter and where it was drawn last, the busy label's dots
// and Timer1 that moves them, and the editor's last change as blocks. The
// window builds the controls (CreateControls); its view handlers delegate
// here, and it moves what changed between the editor and the document.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "documents/edit_tracker.h"

#include "widgets/failed_lines_box.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace kanasoe {

class LineNumberGutter;
class RichEdit;

class EditorView {
 public:
  QWidget* Client = nullptr;  // the client area the controls are placed in
  RichEdit* RichEdit1 = nullptr;
  RichEdit* RichEdit2 = nullptr;  // hidden staging box for pasted content
  LineNumberGutter* ImgLineNo = nullptr;
  QPushButton* Btn1 = nullptr;
  QLabel* LblEncoding = nullptr;
  QLabel* LblRubiing = nullptr;
  FailedLinesBox* MemoErrLines = nullptr;
  QTimer* Timer1 = nullptr;

  // Asked before and after events run: while a long operation rewrites the
  // editor, ticks move the busy dots and the gutter stays as it is.
  void SetBusyQuery(std::function<bool()> busy) { busy_ = std::move(busy); }

  // The gutter's numbers for the editor as it is scrolled now.
  void DrawLineNumbers();
  // DrawLineNumbers with Timer1's ticks kept off the gutter meanwhile.
  void RedrawGutter();
  int GutterWidth() const;

  // Timer1's tick: the busy dots move while busy; otherwise the gutter
  // follows a scroll the editor made since it was drawn.
  void Tick();
  void StartDots() { dots_ = 1; }

  // Places the controls in the client area's new size.
  void LayOutControls();

  // The editor's document changed at `position` (`added` characters now
  // stand there); `inStep` when the document's lines still match the
  // editor's lines, so that a single change can be followed line by line.
  void NoteContentsChange(int position, int added, bool inStep);
  // The change noted since the last ForgetChange, as an edit of a document
  // of `lines` lines; nothing when several changes ran or the lines did not
  // match.
  std::optional<LineEdit> ChangedBlocks(int lines) const;
  void ForgetChange() { change_ = {}; }

 private:
  bool Busy() const { return busy_ && busy_(); }

  std::function<bool()> busy_;
  int dots_ = 1;  // the busy label's dots
  int firstVisibleLine_ = 0;
  // The editor scrolls by pixels: the gutter also follows scrolls within a line.
  int gutterScrollValue_ = 0;
  // Above 0 while the gutter is repainted outside Tick: ticks then only
  // move the busy dots.
  int timerPaused_ = 0;
  // The first block changed, how many stand there now, how many the
  // document has.
  struct {
    bool pending = false, known = false;
    int first = 0, blocks = 0, total = 0;
  } change_;
};

// The clipboard's content as the paste commands and the capture stage it.
struct PasteState {
  QString ClipBoardText;     // the clipboard's text taken last
  QStringList PasteSL;       // its lines
  bool IsPasteText = false;  // the next pass reads RichEdit2
  bool AllPasting = false;   // a paste over the whole text is under way
};

}  // namespace kanasoe
