// The editor view: the line-number gutter, the busy dots, the layout on
// resize, change tracking, the caption and the unified font face.
#include <QFontMetrics>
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
  return LineNumberGutter::WidthFor(RichEdit1->Font(), ImgLineNo->LabelFont());
}

void TForm1::DrawLineNumbers() {
  ImgLineNo->ResetPicture();
  ProcessPendingEvents();

  const int first = RichEdit1->FirstVisibleLine();
  for (const auto& label : ImgLineNo->LabelsFor(*RichEdit1)) ImgLineNo->AddLabel(label.text, label.topLeft);
  FirstVisibleLineNo = first;
  gutterScrollValue_ = RichEdit1->verticalScrollBar()->value();
}

void TForm1::RichEditScrollEnded() {
  if (Rubiing) return;
  TimerPause pause(Timer1Paused);
  DrawLineNumbers();
}

void TForm1::Timer1Timer() {
  if (Rubiing) {
    if (++TimeCount == 6) TimeCount = 1;
    LblRubiing->setText(texts::kBusy + QString(TimeCount, QLatin1Char('.')));
    LblRubiing->adjustSize();
    return;
  }
  if (Timer1Paused > 0) return;
  ProcessPendingEvents();
  if (Rubiing || Timer1Paused > 0) return;  // a pass or a repaint began meanwhile
  if (RichEdit1->FirstVisibleLine() != FirstVisibleLineNo ||
      RichEdit1->verticalScrollBar()->value() != gutterScrollValue_)
    DrawLineNumbers();
}

void TForm1::FormResize() {
  if (Rubiing || !MemoErrLines) return;
  const int cw = Client->width();
  const int ch = Client->height();
  MemoErrLines->setGeometry(MemoErrLines->x(), ch - (MemoErrLines->height() + 5),
                            cw - MemoErrLines->x() - 5, MemoErrLines->height());
  LblRubiing->move(LblRubiing->x(), MemoErrLines->y());
  Btn1->move(Btn1->x(), MemoErrLines->y() - (Btn1->height() + 5));
  const int gutterWidth = GutterWidth();
  RichEdit1->setGeometry(ImgLineNo->x() + gutterWidth + 5, RichEdit1->y(), cw - gutterWidth - 15,
                         ch - (MemoErrLines->height() + Btn1->height() + 30));
  RichEdit1->repaint();
  ImgLineNo->setGeometry(ImgLineNo->x(), RichEdit1->y(), gutterWidth, RichEdit1->height());
  LblEncoding->move(LblEncoding->x(), Btn1->y());
  ProcessPendingEvents();
  if (Rubiing) return;  // a pass may have started meanwhile
  {
    TimerPause pause(Timer1Paused);
    DrawLineNumbers();
  }
  if (RichEdit1->WordWrap() && !MemoErrLines->isHidden()) ListFailedLines();
  if (!doc_.CurrentFileName.empty()) SetFileCaption();
}

void TForm1::SetFileCaption() {
  if (doc_.CurrentFileName.empty()) {
    setWindowTitle(texts::kAppTitle);
    return;
  }
  const QFontMetrics metrics(font());
  setWindowTitle(FileCaption(FromPath(doc_.CurrentFileName), Client->width(),
                             [&metrics](const QString& s) { return metrics.horizontalAdvance(s); }));
}

void TForm1::RichEdit1Change() {
  const bool hasText = !RichEdit1->IsEmpty();
  if (!Rubiing) {
    if (hasText) {
      doc_.IsAnnotated = false;
      Btn1->setEnabled(true);
      std::optional<EditorEdit> edit;
      if (!FileLoading) edit = FollowEditInLines();
      {
        TimerPause pause(Timer1Paused);
        DrawLineNumbers();
        if (!MemoErrLines->isHidden()) FollowEditInFailedLines(edit);
      }
      MenuCopy->setEnabled(RichEdit1->SelLength() > 0);
      MenuAllSelect->setEnabled(true);
      IsPasteText = AllPasting;
      AllPasting = false;
    } else {
      // What is typed next into the empty editor is black.
      RichEdit1->SetTypingColor(Qt::black);
    }
  }
  change_ = {};
  if (hasText) doc_.IsSaved = false;
}

void TForm1::EditorContentsChange(int position, int added) {
  if (Rubiing || FileLoading) {
    // Rewritten as a whole: the next edit starts from the whole text again.
    linesInStep_ = failedInStep_ = false;
  }
  const bool first = !change_.pending;
  change_.pending = true;
  change_.known = first && linesInStep_;
  if (!change_.known) return;
  const QTextDocument* document = RichEdit1->document();
  QTextBlock from = document->findBlock(position);
  QTextBlock to = document->findBlock(position + added);
  if (!to.isValid()) to = document->lastBlock();
  change_.first = from.blockNumber();
  change_.blocks = to.blockNumber() - change_.first + 1;
  change_.total = document->blockCount();
}

std::optional<TForm1::EditorEdit> TForm1::FollowEditInLines() {
  Lines& lines = doc_.Annotation.BeforeRubiSL;
  const QTextDocument* document = RichEdit1->document();
  const bool lastBlockEmpty = document->lastBlock().length() <= 1;
  if (change_.known) {
    // The lines as blocks: an empty last block counts while the edit is found.
    const int before = int(lines.size()) + (lastLineDropped_ ? 1 : 0);
    EditorEdit edit{change_.first, before - (change_.total - change_.blocks), {}};
    bool plain = edit.removed >= 0 && change_.first + edit.removed <= before;
    for (QTextBlock block = document->findBlockByNumber(change_.first);
         plain && block.isValid() && int(edit.added.size()) < change_.blocks; block = block.next()) {
      edit.added.push_back(block.text().toStdU16String());
      plain = edit.added.back().find_first_of(u"\r\n") == std::u16string::npos;
    }
    if (plain) {
      if (lastLineDropped_) lines.emplace_back();
      ReplaceLines(lines, size_t(edit.first), size_t(edit.removed), edit.added);
      if (lastBlockEmpty && !lines.empty()) lines.pop_back();
      lastLineDropped_ = lastBlockEmpty;
      if (int(lines.size()) == RichEdit1->LineCount()) return edit;
    }
  }
  lines = SplitLines(ToU16(RichEdit1->Text()));
  lastLineDropped_ = lastBlockEmpty;
  linesInStep_ = int(lines.size()) == RichEdit1->LineCount();
  return std::nullopt;
}

void TForm1::FollowEditInFailedLines(const std::optional<EditorEdit>& edit) {
  if (!edit || !failedInStep_) {
    ListFailedLines();
    return;
  }
  UpdateFailedLines(failedLines_, edit->first, edit->removed, edit->added, doc_.Settings.RubiChar());
  // Lines past the text's end (an empty last block) hold no failure.
  while (!failedLines_.empty() && failedLines_.back() >= RichEdit1->LineCount()) failedLines_.pop_back();
  MemoErrLines->setPlainText(FromU16(FailedLinesText(failedLines_)));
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
  for (QObject* child : ctrl->children()) {
    if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) {
      ProcessPendingEvents();
      ChangeFont(widget);
    }
  }
}
