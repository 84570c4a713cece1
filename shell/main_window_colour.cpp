// Colouring the recorded annotations and listing the lines that failed.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/main_window.h"
#include "engine/failed_lines.h"
#include "platform/event_pump.h"
#include "shell/qt_text.h"
#include "platform/rich_edit.h"
#include "shell/texts.h"

using namespace kanasoe;

namespace {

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

 private:
  RichEdit* edit_;
  bool signalsWereBlocked_;
};

}  // namespace

void TForm1::ColorRubi() {
  QuietEditor quiet(view_.RichEdit1);
  // Colouring leaves the selection on the last range painted.
  view_.RichEdit1->setEnabled(false);

  std::vector<RichEdit::Range> ranges;
  const bool marks = !doc_.Settings().KanjiMark().empty();
  const auto& state = doc_.Annotation();
  const std::vector<int> lineStarts = view_.RichEdit1->LineStarts();
  for (std::size_t i = 0; i < state.LineCount() && i < lineStarts.size(); ++i) {
    const int lineStart = lineStarts[i];
    for (const RunRecord& run : state.Runs(i)) {
      if (run.RubiPos >= 0) ranges.push_back({lineStart + run.RubiPos, int(run.Rubi.size())});
      if (marks && run.KanjiMarkPos >= 0) ranges.push_back({lineStart + run.KanjiMarkPos, 1});
    }
  }
  ThrottledPump pump;
  view_.RichEdit1->ColorRanges(ranges, RubiColor(), [&pump] { pump(); });
  if (!ranges.empty()) view_.RichEdit1->SetSel(ranges.back().start, ranges.back().length);
}

void TForm1::RecolorRubi() {
  if (Rubiing || !doc_.IsAnnotated() || view_.RichEdit1->IsEmpty()) return;
  BeginBusy();
  const bool wrap = view_.RichEdit1->WordWrap();
  if (wrap) {
    // Wrapped lines are reloaded unwrapped so that the editor's line i is
    // line i of the annotation state again; earlier colours go with them.
    view_.RichEdit1->SuspendRedraw();
    view_.RichEdit1->Clear();
    view_.RichEdit1->SetTypingFormat(view_.RichEdit1->Font(), FontColor());
    view_.RichEdit1->SetWordWrap(false);
    view_.RichEdit1->SetText(FromU16(JoinLines(doc_.Annotation().AfterRubiSL, u"\n")));
    view_.RichEdit1->ResumeRedraw();
  }
  ColorRubi();
  ProcessPendingEvents();
  view_.RichEdit1->SetWordWrap(wrap);
  EndBusy();
}

int TForm1::ListFailedLines() {
  const std::vector<int>& failed = doc_.FindFailures(ToU16(view_.RichEdit1->Text()));
  view_.MemoErrLines->setPlainText(FromU16(FailedLinesText(failed)));
  view_.LblRubiing->hide();
  view_.MemoErrLines->show();
  return failed.empty() ? -1 : failed.back();
}
