#include "shell/pass_runner.h"

#include <QLabel>
#include <algorithm>
#include <QPlainTextEdit>
#include <QPushButton>

#include "documents/qt/document_io.h"
#include "engine/failed_lines.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "shell/editor_view.h"
#include "shell/qt_text.h"
#include "shell/texts.h"
#include "widgets/failed_lines_box.h"
#include "widgets/rich_edit.h"

namespace kanasoe {

namespace {

// Texts of this many bytes (UTF-16, CR LF after every line) or more are
// shown without word wrap: wrapping them would make every edit slow.
constexpr std::size_t kWrapLimitBytes = 50000;

std::size_t Utf16Bytes(const Lines& lines) {
  std::size_t units = 0;
  for (const auto& line : lines) units += line.size() + 2;
  return units * 2;
}

// Suspends the editor's redrawing and change notifications; restores both
// on every way out.
class QuietEditor {
 public:
  explicit QuietEditor(RichEdit* edit) : edit_(edit) {
    edit_->SuspendRedraw();
    signalsWereBlocked_ = edit_->blockSignals(true);
  }
  ~QuietEditor() {
    edit_->blockSignals(signalsWereBlocked_);
    edit_->ResumeRedraw();
  }
  QuietEditor(const QuietEditor&) = delete;
  QuietEditor& operator=(const QuietEditor&) = delete;

 private:
  RichEdit* edit_;
  bool signalsWereBlocked_;
};

// Redrawing suspended for a rewrite, resumed however it ends.
class SuspendedRedraw {
 public:
  explicit SuspendedRedraw(RichEdit* edit) : edit_(edit) { edit_->SuspendRedraw(); }
  ~SuspendedRedraw() { edit_->ResumeRedraw(); }
  SuspendedRedraw(const SuspendedRedraw&) = delete;
  SuspendedRedraw& operator=(const SuspendedRedraw&) = delete;

 private:
  RichEdit* edit_;
};

}  // namespace

QString PassRunner::RubiChar() const { return QString::fromStdU16String(parts_.Doc->Settings().RubiChar()); }

QColor PassRunner::RubiColor() const {
  // While colouring is off the readings are painted like the text around them.
  const auto colour = parts_.Doc->Settings().RubiColor();
  return colour ? QColor(colour->red, colour->green, colour->blue) : FontColor();
}

void PassRunner::SetViewMode(bool wrap) {
  parts_.View->RichEdit1->SetBothScrollBars(!wrap);
  parts_.View->RichEdit1->SetWordWrap(wrap);
}

void PassRunner::ReportMissingService() {
  if (Quiet()) return;  // a quiet batch reports it by its exit code
  parts_.Asker->ShowMessage(texts::MissingServiceMessage(parts_.ServiceFolder), MessageIcon::Error);
}

void PassRunner::Run(const Lines* input) {
  if (busy_) return;  // one pass at a time
  EditorView& view = *parts_.View;
  RichEdit& editor = *view.RichEdit1;
  Document& doc = *parts_.Doc;
  doc.PassStarting();

  Connection connection = OpenConnection(*parts_.Service);
  if (!connection) {
    ReportMissingService();
    return;
  }

  bool reachedText = false;
  int lastFailedLine = 0;
  {
    BusyGuard busy(view, busy_);
    view.Btn1->setEnabled(false);
    editor.SetSel(0, 0);
    editor.SetTypingFormat(editor.Font(), FontColor());
    ThrottledPump pump;
    try {
      const PasteState& paste = *parts_.Paste;
      if (!input && !paste.PasteSL.isEmpty() && paste.IsPasteText) {
        wrapOverride_.reset();  // another text is shown
        editor.Clear();
        editor.SetBothScrollBars(true);
        editor.SetWordWrap(false);
        editor.CopyContentFrom(*view.RichEdit2);
        ProcessPendingEvents();
      }
      Lines working = input ? *input : SplitLines(ToU16(editor.Text()));

      const bool wrap = wrapOverride_.value_or(Utf16Bytes(working) < kWrapLimitBytes);
      SetViewMode(wrap);
      ProcessPendingEvents();

      if (working.empty()) {
        doc.ForgetTextBeforePass();
      } else {
        reachedText = true;
        editor.SetSel(0, 0);
        // The document keeps the text before the pass as BeforeRubiSL.
        const Lines& annotated = doc.Annotate(std::move(working), *connection, [&pump] { pump(); });
        {
          // The text written back and its colours are undone as one step.
          RichEdit::UndoStep step(editor);
          WriteBack(annotated);
          if (doc.Settings().IsRubiColor) ColorRubi();
        }
        ProcessPendingEvents();
        editor.SetWordWrap(wrap);
        view.RedrawGutter();
        ReportFailures(lastFailedLine);
      }
    } catch (...) {
      // Whatever step failed, the pass reports it and ends cleanly.
      doc.ForgetAnnotation();
      parts_.Asker->ShowMessage(texts::kPassFailed);
    }
    connection.reset();  // closed before the caret is placed
  }
  view.LblEncoding->show();
  if (reachedText) PlaceCaretAfterPass(lastFailedLine);
}

void PassRunner::WriteBack(const Lines& lines) {
  // One plain-text write: the text appears in the typing format set at the
  // start of the pass, in one change of the document that undo takes back.
  RichEdit& editor = *parts_.View->RichEdit1;
  editor.SetSel(0, 0);
  editor.SetTypingFormat(editor.Font(), FontColor());
  editor.SetWordWrap(false);
  editor.SetPlainTextMode(true);
  editor.ReplaceText(FromU16(JoinLines(lines, u"\n")));
  editor.SetPlainTextMode(false);
}

void PassRunner::ReportFailures(int& lastFailedLine) {
  Document& doc = *parts_.Doc;
  if (doc.Annotation().RubiErrCount() == 0) {
    doc.NoFailures();
    parts_.View->MemoErrLines->SetList(FromU16(kFailedLinesHeader));
    return;
  }
  if (Quiet()) return;
  parts_.Asker->ShowMessage(texts::FailureMessage(doc.Annotation().RubiErrCount(), RubiChar()));
  lastFailedLine = ListFailedLines();
}

void PassRunner::PlaceCaretAfterPass(int lastFailedLine) {
  RichEdit& editor = *parts_.View->RichEdit1;
  if (parts_.Doc->Annotation().RubiErrCount() != 0) {
    // The last failed line at the top (as far as the text goes), from its
    // start, with the caret there.
    editor.SetSel(editor.LineIndex(std::max(lastFailedLine, 0)), 0);
    editor.SetScrollPosition({0, editor.ScrollPosition().y()});
    editor.LineScroll(lastFailedLine - editor.FirstVisibleLine());
    editor.SetSel(editor.LineIndex(editor.FirstVisibleLine()), 0);
    editor.SetScrollPosition({0, editor.ScrollPosition().y()});
    return;
  }
  // The caret at the end, where the text typed next is black.
  editor.SetSel(editor.document()->characterCount() - 1, 0);
  editor.SetTypingColor(Qt::black);
  editor.setFocus();
}

void PassRunner::Redo() {
  if (busy_) return;
  const Document& doc = *parts_.Doc;
  // A pass that left the text bare (every run excluded) counts too: otherwise
  // choosing a lower level afterwards would be ignored, with Execute disabled.
  if (parts_.View->RichEdit1->IsEmpty() || !doc.IsAnnotated() || doc.TextBeforePass().empty()) return;
  // The pass reads the text before the last one instead of the editor, so
  // that the editor changes once: undo goes back to the last result.
  parts_.Paste->IsPasteText = false;
  const Lines before = doc.TextBeforePass();
  Run(&before);
}

void PassRunner::Restyle(const Lines& text) {
  RichEdit& editor = *parts_.View->RichEdit1;
  BusyGuard busy(*parts_.View, busy_);
  const bool wrap = editor.WordWrap();
  {
    RichEdit::UndoStep step(editor);
    {
      SuspendedRedraw quiet(&editor);
      WriteBack(text);  // one plain-text write
    }
    if (parts_.Doc->Settings().IsRubiColor) ColorRubi();
  }
  ProcessPendingEvents();
  editor.SetWordWrap(wrap);
}

void PassRunner::ColorRubi() {
  RichEdit& editor = *parts_.View->RichEdit1;
  QuietEditor quiet(&editor);
  // Colouring leaves the selection on the last range painted.
  editor.setEnabled(false);

  std::vector<RichEdit::Range> ranges;
  const bool marks = !parts_.Doc->Settings().KanjiMark().empty();
  const auto& state = parts_.Doc->Annotation();
  const std::vector<int> lineStarts = editor.LineStarts();
  for (std::size_t i = 0; i < state.LineCount() && i < lineStarts.size(); ++i) {
    const int lineStart = lineStarts[i];
    for (const RunRecord& run : state.Runs(i)) {
      if (run.RubiPos >= 0) ranges.push_back({lineStart + run.RubiPos, int(run.Rubi.size())});
      if (marks && run.KanjiMarkPos >= 0) ranges.push_back({lineStart + run.KanjiMarkPos, 1});
    }
  }
  editor.ColorRanges(ranges, RubiColor());
  if (ranges.empty()) return;
  // The selection ends on the last range painted, but the view stays: left
  // on the last long line it would show the text scrolled sideways.
  const QPoint view = editor.ScrollPosition();
  editor.SetSel(ranges.back().start, ranges.back().length);
  editor.SetScrollPosition(view);
}

void PassRunner::Recolor() {
  RichEdit& editor = *parts_.View->RichEdit1;
  if (busy_ || !parts_.Doc->IsAnnotated() || editor.IsEmpty()) return;
  BusyGuard busy(*parts_.View, busy_);
  const bool wrap = editor.WordWrap();
  {
    RichEdit::UndoStep step(editor);
    if (wrap) {
      // Wrapped lines are reloaded unwrapped so that the editor's line i is
      // line i of the annotation state again; earlier colours go with them.
      SuspendedRedraw quiet(&editor);
      editor.SetSel(0, 0);
      editor.SetTypingFormat(editor.Font(), FontColor());
      editor.SetWordWrap(false);
      editor.ReplaceText(FromU16(JoinLines(parts_.Doc->Annotation().AfterRubiSL, u"\n")));
    }
    ColorRubi();
  }
  ProcessPendingEvents();
  editor.SetWordWrap(wrap);
}

bool PassRunner::ShowResult() {
  Document& doc = *parts_.Doc;
  if (!doc.IsAnnotated()) return false;
  {
    BusyGuard busy(*parts_.View, busy_);
    WriteBack(doc.Annotation().AfterRubiSL);
    if (doc.Settings().IsRubiColor) ColorRubi();
  }
  doc.Saved();
  parts_.View->Btn1->setEnabled(false);
  SetViewMode(!IsLongDocument(*parts_.View->RichEdit1->document()));
  ListFailedLines();
  return true;
}

int PassRunner::ListFailedLines() {
  EditorView& view = *parts_.View;
  const std::vector<int>& failed = parts_.Doc->FindFailures(ToU16(view.RichEdit1->Text()));
  view.MemoErrLines->SetList(FromU16(FailedLinesText(failed)));
  view.LblRubiing->hide();
  view.MemoErrLines->show();
  return failed.empty() ? -1 : failed.back();
}

}  // namespace kanasoe
