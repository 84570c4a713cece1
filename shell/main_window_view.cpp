// The editor view's handlers (the view does the work), change tracking
// between the editor and the document, the caption and the unified font face.
#include <QFontMetrics>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/main_window.h"
#include "shell/caption.h"
#include "engine/failed_lines.h"
#include "documents/qt/document_io.h"
#include "platform/event_pump.h"
#include "widgets/line_number_gutter.h"
#include "shell/qt_text.h"
#include "widgets/failed_lines_box.h"
#include "widgets/rich_edit.h"
#include "shell/texts.h"

using namespace kanasoe;

void TForm1::DrawLineNumbers() { view_.DrawLineNumbers(); }

void TForm1::GoToLine(int line) {
  RichEdit& editor = *view_.RichEdit1;
  if (Rubiing() || line < 0 || line >= editor.LinesWithLast()) return;
  editor.SetSel(editor.LineIndex(line), 0);
  editor.ensureCursorVisible();
  editor.setFocus();
}

void TForm1::RichEditScrollEnded() {
  if (!Rubiing()) view_.RedrawGutter();
}

void TForm1::Timer1Timer() { view_.Tick(); }

void TForm1::FormResize() {
  if (Rubiing() || !view_.MemoErrLines) return;
  view_.LayOutControls();
  ProcessPendingEvents();
  if (Rubiing()) return;  // a pass may have started meanwhile
  view_.RedrawGutter();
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
  if (!Rubiing()) {
    if (hasText) {
      doc_.Edited();
      view_.Btn1->setEnabled(true);
      std::optional<LineEdit> edit;
      if (!FileLoading()) edit = FollowEditInLines();
      view_.RedrawGutter();
      if (!view_.MemoErrLines->isHidden()) FollowEditInFailedLines(edit);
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
  view_.ForgetChange();
}

void TForm1::EditorContentsChange(int position, int added) {
  // Rewritten as a whole: the next edit starts from the whole text again.
  if (Rubiing() || FileLoading()) doc_.EditorRewritten();
  view_.NoteContentsChange(position, added, doc_.EditsInStep());
}

std::optional<LineEdit> TForm1::FollowEditInLines() {
  const bool lastBlockEmpty = view_.RichEdit1->EndsInEmptyLine();
  const int lineCount = view_.RichEdit1->LineCount();
  if (auto edit = view_.ChangedBlocks(doc_.LinesAsBlocks()); edit && doc_.ApplyEdit(*edit, lastBlockEmpty, lineCount))
    return edit;
  doc_.ReplaceTypedText(SplitLines(ToU16(view_.RichEdit1->Text())), lastBlockEmpty, lineCount);
  return std::nullopt;
}

void TForm1::FollowEditInFailedLines(const std::optional<LineEdit>& edit) {
  if (!doc_.FollowFailures(edit, view_.RichEdit1->LineCount())) {
    ListFailedLines();
    return;
  }
  view_.MemoErrLines->SetList(FromU16(FailedLinesText(doc_.FailedLines())));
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
