/*
 * Keeps the editor's surroundings in step with it: the gutter's numbers, the busy label and the
 * places of the controls. Tick compares the editor's scroll position with the one DrawLineNumbers
 * stored last and redraws only on a difference. Separately, NoteContentsChange records one change
 * as a range of lines, and ChangedBlocks turns it into an edit until ForgetChange clears it.
 */
#include "shell/editor_view.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>

#include "platform/event_pump.h"
#include "widgets/rich_edit.h"
#include "widgets/line_number_gutter.h"
#include "shell/texts.h"
#include "shell/timer_pause.h"

namespace kanasoe {

int EditorView::GutterWidth() const {
  // Wide enough for the last line's number: a text can have millions.
  const int digits = int(QString::number(RichEdit1->LineCount()).size());
  return LineNumberGutter::WidthFor(RichEdit1->Font(), ImgLineNo->LabelFont(), digits);
}

void EditorView::DrawLineNumbers() {
  // Going from 99 to 100 lines adds a digit and changes the width, so the controls are placed
  // again before any label is drawn.
  if (ImgLineNo->width() != GutterWidth()) LayOutControls();
  ImgLineNo->ReflowHandled();  // the labels below follow the current layout
  ImgLineNo->ResetPicture();
  ProcessPendingEvents();

  // Read after the pending events have run, since those may scroll the editor.
  const int first = RichEdit1->FirstVisibleLine();
  for (const auto& label : ImgLineNo->LabelsFor(*RichEdit1)) ImgLineNo->AddLabel(label.text, label.topLeft);
  firstVisibleLine_ = first;
  gutterScrollValue_ = RichEdit1->verticalScrollBar()->value();
}

void EditorView::RedrawGutter() {
  // DrawLineNumbers runs pending events, so a tick can arrive in the middle of it; the pause makes
  // that tick return before it draws.
  TimerPause pause(timerPaused_);
  DrawLineNumbers();
}

void EditorView::Tick() {
  if (Busy()) {
    // The count cycles through 1 to 5.
    if (++dots_ == 6) dots_ = 1;
    LblRubiing->setText(texts::kBusy + QString(dots_, QLatin1Char('.')));
    LblRubiing->adjustSize();
    return;
  }
  if (timerPaused_ > 0) return;
  ProcessPendingEvents();
  if (Busy() || timerPaused_ > 0) return;  // a pass or a repaint began meanwhile
  if (RichEdit1->FirstVisibleLine() != firstVisibleLine_ ||
      RichEdit1->verticalScrollBar()->value() != gutterScrollValue_)
    DrawLineNumbers();
}

void EditorView::LayOutControls() {
  const int cw = Client->width();
  const int ch = Client->height();
  // Placed first: the label and the button below take their positions from this box's y.
  MemoErrLines->setGeometry(MemoErrLines->x(), ch - (MemoErrLines->height() + 5), cw - MemoErrLines->x() - 5,
                            MemoErrLines->height());
  LblRubiing->move(LblRubiing->x(), MemoErrLines->y());
  Btn1->move(Btn1->x(), MemoErrLines->y() - (Btn1->height() + 5));
  const int gutterWidth = GutterWidth();
  RichEdit1->setGeometry(ImgLineNo->x() + gutterWidth + 5, RichEdit1->y(), cw - gutterWidth - 15,
                         ch - (MemoErrLines->height() + Btn1->height() + 30));
  RichEdit1->repaint();
  ImgLineNo->setGeometry(ImgLineNo->x(), RichEdit1->y(), gutterWidth, RichEdit1->height());
  LblEncoding->move(LblEncoding->x(), Btn1->y());
}

void EditorView::NoteContentsChange(int position, int added, bool inStep) {
  const bool first = !change_.pending;
  change_.pending = true;
  // A second change before ForgetChange makes the range unknown, and it stays so until then.
  change_.known = first && inStep;
  if (!change_.known) return;
  change_.first = RichEdit1->LineOfPosition(position);
  change_.blocks = RichEdit1->LineOfPosition(position + added) - change_.first + 1;
  change_.total = RichEdit1->LinesWithLast();
}

std::optional<LineEdit> EditorView::ChangedBlocks(int lines) const {
  if (!change_.known) return std::nullopt;
  // Lines outside the change are the same in both texts, so the rest of the document's lines were
  // replaced. With 10 document lines, 12 in the editor and 3 changed, 10 - (12 - 3) = 1 line gives
  // way to 3.
  LineEdit edit{change_.first, lines - (change_.total - change_.blocks), {}};
  const int end = std::min(change_.first + change_.blocks, change_.total);
  for (int line = change_.first; line < end; ++line)
    edit.added.push_back(RichEdit1->LineText(line).toStdU16String());
  return edit;
}

}  // namespace kanasoe
