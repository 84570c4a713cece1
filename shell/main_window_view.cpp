// The editor view: the line-number gutter, the busy dots, the layout on
// resize, change tracking, the caption and the unified font face.
#include <QFontMetrics>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "shell/main_window.h"
#include "shell/caption.h"
#include "engine/failed_lines.h"
#include "documents/qt/document_io.h"
#include "platform/event_pump.h"
#include "shell/line_number_gutter.h"
#include "shell/qt_text.h"
#include "platform/rich_edit.h"
#include "shell/texts.h"
#include "shell/timer_pause.h"

using namespace kanasoe;

int TForm1::GutterWidth() const {
  return LineNumberGutter::WidthFor(view_.RichEdit1->Font(), view_.ImgLineNo->LabelFont());
}

void TForm1::DrawLineNumbers() {
  view_.ImgLineNo->ResetPicture();
  ProcessPendingEvents();

  const int first = view_.RichEdit1->FirstVisibleLine();
  for (const auto& label : view_.ImgLineNo->LabelsFor(*view_.RichEdit1)) view_.ImgLineNo->AddLabel(label.text, label.topLeft);
  view_.FirstVisibleLineNo = first;
  view_.gutterScrollValue_ = view_.RichEdit1->verticalScrollBar()->value();
}

void TForm1::RichEditScrollEnded() {
  if (Rubiing) return;
  TimerPause pause(view_.Timer1Paused);
  DrawLineNumbers();
}

void TForm1::Timer1Timer() {
  if (Rubiing) {
    if (++view_.TimeCount == 6) view_.TimeCount = 1;
    view_.LblRubiing->setText(texts::kBusy + QString(view_.TimeCount, QLatin1Char('.')));
    view_.LblRubiing->adjustSize();
    return;
  }
  if (view_.Timer1Paused > 0) return;
  ProcessPendingEvents();
  if (Rubiing || view_.Timer1Paused > 0) return;  // a pass or a repaint began meanwhile
  if (view_.RichEdit1->FirstVisibleLine() != view_.FirstVisibleLineNo ||
      view_.RichEdit1->verticalScrollBar()->value() != view_.gutterScrollValue_)
    DrawLineNumbers();
}

void TForm1::FormResize() {
  if (Rubiing || !view_.MemoErrLines) return;
  const int cw = view_.Client->width();
  const int ch = view_.Client->height();
  view_.MemoErrLines->setGeometry(view_.MemoErrLines->x(), ch - (view_.MemoErrLines->height() + 5),
                            cw - view_.MemoErrLines->x() - 5, view_.MemoErrLines->height());
  view_.LblRubiing->move(view_.LblRubiing->x(), view_.MemoErrLines->y());
  view_.Btn1->move(view_.Btn1->x(), view_.MemoErrLines->y() - (view_.Btn1->height() + 5));
  const int gutterWidth = GutterWidth();
  view_.RichEdit1->setGeometry(view_.ImgLineNo->x() + gutterWidth + 5, view_.RichEdit1->y(), cw - gutterWidth - 15,
                         ch - (view_.MemoErrLines->height() + view_.Btn1->height() + 30));
  view_.RichEdit1->repaint();
  view_.ImgLineNo->setGeometry(view_.ImgLineNo->x(), view_.RichEdit1->y(), gutterWidth, view_.RichEdit1->height());
  view_.LblEncoding->move(view_.LblEncoding->x(), view_.Btn1->y());
  ProcessPendingEvents();
  if (Rubiing) return;  // a pass may have started meanwhile
  {
    TimerPause pause(view_.Timer1Paused);
    DrawLineNumbers();
  }
  if (view_.RichEdit1->WordWrap() && !view_.MemoErrLines->isHidden()) ListFailedLines();
  if (!doc_.CurrentFileName().empty()) SetFileCaption();
}

void TForm1::SetFileCaption() {
  if (doc_.CurrentFileName().empty()) {
    setWindowTitle(texts::kAppTitle);
    return;
  }
  const QFontMetrics metrics(font());
  setWindowTitle(FileCaption(FromPath(doc_.CurrentFileName()), view_.Client->width(),
                             [&metrics](const QString& s) { return metrics.horizontalAdvance(s); }));
}

void TForm1::RichEdit1Change() {
  const bool hasText = !view_.RichEdit1->IsEmpty();
  if (!Rubiing) {
    if (hasText) {
      doc_.Edited();
      view_.Btn1->setEnabled(true);
      std::optional<LineEdit> edit;
      if (!FileLoading) edit = FollowEditInLines();
      {
        TimerPause pause(view_.Timer1Paused);
        DrawLineNumbers();
        if (!view_.MemoErrLines->isHidden()) FollowEditInFailedLines(edit);
      }
      menus_.MenuCopy->setEnabled(view_.RichEdit1->SelLength() > 0);
      menus_.MenuAllSelect->setEnabled(true);
      paste_.IsPasteText = paste_.AllPasting;
      paste_.AllPasting = false;
    } else {
      // What is typed next into the empty editor is black.
      view_.RichEdit1->SetTypingColor(Qt::black);
    }
  } else if (hasText) {
    doc_.Rewritten();
  }
  view_.change_ = {};
}

void TForm1::EditorContentsChange(int position, int added) {
  // Rewritten as a whole: the next edit starts from the whole text again.
  if (Rubiing || FileLoading) doc_.EditorRewritten();
  const bool first = !view_.change_.pending;
  view_.change_.pending = true;
  view_.change_.known = first && doc_.EditsInStep();
  if (!view_.change_.known) return;
  const QTextDocument* document = view_.RichEdit1->document();
  QTextBlock from = document->findBlock(position);
  QTextBlock to = document->findBlock(position + added);
  if (!to.isValid()) to = document->lastBlock();
  view_.change_.first = from.blockNumber();
  view_.change_.blocks = to.blockNumber() - view_.change_.first + 1;
  view_.change_.total = document->blockCount();
}

std::optional<LineEdit> TForm1::FollowEditInLines() {
  const QTextDocument* document = view_.RichEdit1->document();
  const bool lastBlockEmpty = document->lastBlock().length() <= 1;
  const int lineCount = view_.RichEdit1->LineCount();
  if (view_.change_.known) {
    LineEdit edit{view_.change_.first, doc_.LinesAsBlocks() - (view_.change_.total - view_.change_.blocks), {}};
    for (QTextBlock block = document->findBlockByNumber(view_.change_.first);
         block.isValid() && int(edit.added.size()) < view_.change_.blocks; block = block.next())
      edit.added.push_back(block.text().toStdU16String());
    if (doc_.ApplyEdit(edit, lastBlockEmpty, lineCount)) return edit;
  }
  doc_.ReplaceTypedText(SplitLines(ToU16(view_.RichEdit1->Text())), lastBlockEmpty, lineCount);
  return std::nullopt;
}

void TForm1::FollowEditInFailedLines(const std::optional<LineEdit>& edit) {
  if (!doc_.FollowFailures(edit, view_.RichEdit1->LineCount())) {
    ListFailedLines();
    return;
  }
  view_.MemoErrLines->setPlainText(FromU16(FailedLinesText(doc_.FailedLines())));
}

void TForm1::ChangeFont(QWidget* ctrl) {
  ProcessPendingEvents();
  if (!ctrl || SystemFontName.isEmpty()) return;
  // Pictures keep theirs; the editor keeps its designed font for measuring.
  if (qobject_cast<LineNumberGutter*>(ctrl)) return;
  if (ctrl->inherits("TBevelLabel")) return;  // raised lettering keeps its own face
  QFont font = ctrl->font();
  font.setFamilies({SystemFontName});
  font.setFamily(SystemFontName);
  // A RichEdit keeps Font(), its designed font, for the pass and the gutter.
  ctrl->setFont(font);
  // Events run between the children: a child deleted meanwhile is passed over.
  QList<QPointer<QWidget>> children;
  for (QObject* child : ctrl->children())
    if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) children << widget;
  for (const QPointer<QWidget>& widget : children) {
    ProcessPendingEvents();
    if (widget) ChangeFont(widget);
  }
}
