// The editor and the controls around it, with the state of their display:
// the gutter's last position, the busy label's dots, the editor's last
// change as blocks. The window builds the controls (CreateControls) and its
// view handlers (main_window_view.cpp) keep this state.
#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace kanasoe {

class LineNumberGutter;
class RichEdit;

struct EditorView {
  QWidget* Client = nullptr;  // the client area the controls are placed in
  RichEdit* RichEdit1 = nullptr;
  RichEdit* RichEdit2 = nullptr;  // hidden staging box for pasted content
  LineNumberGutter* ImgLineNo = nullptr;
  QPushButton* Btn1 = nullptr;
  QLabel* LblEncoding = nullptr;
  QLabel* LblRubiing = nullptr;
  QPlainTextEdit* MemoErrLines = nullptr;
  QTimer* Timer1 = nullptr;

  int TimeCount = 1;  // the busy label's dots
  int FirstVisibleLineNo = 0;
  // The editor scrolls by pixels: the gutter also follows scrolls within a line.
  int gutterScrollValue_ = 0;
  // Above 0 while the gutter is repainted outside Timer1Timer: ticks then
  // only move the busy dots.
  int Timer1Paused = 0;
  // The editor's last change, as blocks: the first changed, how many stand
  // there now, how many the document has; unknown after several changes.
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
