// The annotation pass around the engine: busy state, input, view mode,
// writing back, colouring, the failure report and the caret.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <exception>

#include "shell/main_window.h"
#include "platform/dialogs.h"
#include "engine/failed_lines.h"
#include "platform/event_pump.h"
#include "shell/qt_text.h"
#include "platform/rich_edit.h"
#include "shell/texts.h"

using namespace kanasoe;

namespace {

// Texts of this many bytes (UTF-16, CR LF after every line) or more are
// shown without word wrap: wrapping them would make every edit slow.
constexpr std::size_t kWrapLimitBytes = 50000;

std::size_t Utf16Bytes(const Lines& lines) {
  std::size_t units = 0;
  for (const auto& line : lines) units += line.size() + 2;
  return units * 2;
}

}  // namespace

void TForm1::BeginBusy() {
  Rubiing = true;
  view_.MemoErrLines->hide();
  view_.LblRubiing->setText(texts::kBusy);
  view_.LblRubiing->show();
  view_.StartDots();
  view_.RichEdit1->setEnabled(false);
}

void TForm1::EndBusy() {
  view_.RichEdit1->setEnabled(true);
  view_.MemoErrLines->show();
  view_.LblRubiing->hide();
  Rubiing = false;
}

void TForm1::SetViewMode(bool wrap) {
  view_.RichEdit1->SetBothScrollBars(!wrap);
  view_.RichEdit1->SetWordWrap(wrap);
}

void TForm1::ReportMissingService() {
  if (IsQuietBatch()) return;  // a quiet batch reports it by its exit code
  dialogs_->ShowMessage(texts::MissingServiceMessage(options_.ReadingServiceFolder),
                        MessageIcon::Error);
}

void TForm1::Btn1Click() {
  if (Rubiing) return;  // one pass at a time
  doc_.PassStarting();

  Connection connection = OpenConnection(serviceFactory_);
  if (!connection) {
    ReportMissingService();
    return;
  }

  BeginBusy();
  view_.Btn1->setEnabled(false);
  view_.RichEdit1->SetSel(0, 0);
  view_.RichEdit1->SetTypingFormat(view_.RichEdit1->Font(), FontColor());

  bool reachedText = false;
  int lastFailedLine = 0;
  ThrottledPump pump;
  try {
    if (!paste_.PasteSL.isEmpty() && paste_.IsPasteText) {
      view_.RichEdit1->Clear();
      view_.RichEdit1->SetBothScrollBars(true);
      view_.RichEdit1->SetWordWrap(false);
      view_.RichEdit1->CopyContentFrom(*view_.RichEdit2);
      ProcessPendingEvents();
    }
    Lines working = SplitLines(ToU16(view_.RichEdit1->Text()));

    const bool wrap = Utf16Bytes(working) < kWrapLimitBytes;
    SetViewMode(wrap);
    ProcessPendingEvents();

    if (working.empty()) {
      doc_.ForgetTextBeforePass();
    } else {
      reachedText = true;
      view_.RichEdit1->SetSel(0, 0);
      // The document keeps the text before the pass as BeforeRubiSL.
      WriteBack(doc_.Annotate(std::move(working), *connection, [&pump] { pump(); }));

      if (doc_.Settings().IsRubiColor) ColorRubi();
      ProcessPendingEvents();
      view_.RichEdit1->SetWordWrap(wrap);
      view_.RedrawGutter();
      ReportFailures(lastFailedLine);
    }
  } catch (...) {
    // Whatever step failed, the pass reports it and ends cleanly.
    doc_.ForgetAnnotation();
    dialogs_->ShowMessage(texts::kPassFailed);
  }
  connection.reset();  // closed before the caret is placed

  view_.LblRubiing->hide();
  view_.LblEncoding->show();
  view_.MemoErrLines->show();
  view_.RichEdit1->setEnabled(true);
  if (reachedText) PlaceCaretAfterPass(lastFailedLine);
  Rubiing = false;
}

void TForm1::WriteBack(const Lines& lines) {
  // One plain-text write: the text appears in the typing format set at the
  // start of the pass, in one change of the document.
  view_.RichEdit1->Clear();
  view_.RichEdit1->SetTypingFormat(view_.RichEdit1->Font(), FontColor());
  view_.RichEdit1->SetWordWrap(false);
  view_.RichEdit1->SetPlainTextMode(true);
  view_.RichEdit1->SetText(FromU16(JoinLines(lines, u"\n")));
  view_.RichEdit1->SetPlainTextMode(false);
}

void TForm1::ReportFailures(int& lastFailedLine) {
  if (doc_.Annotation().RubiErrCount() == 0) {
    doc_.NoFailures();
    view_.MemoErrLines->setPlainText(FromU16(kFailedLinesHeader));
    return;
  }
  if (IsQuietBatch()) return;
  dialogs_->ShowMessage(texts::FailureMessage(doc_.Annotation().RubiErrCount(), RubiChar()));
  lastFailedLine = ListFailedLines();
}

void TForm1::PlaceCaretAfterPass(int lastFailedLine) {
  if (doc_.Annotation().RubiErrCount() != 0) {
    view_.RichEdit1->LineScroll(lastFailedLine - view_.RichEdit1->FirstVisibleLine());
    QTextCursor c = view_.RichEdit1->textCursor();
    c.setPosition(view_.RichEdit1->LineIndex(view_.RichEdit1->FirstVisibleLine()));
    view_.RichEdit1->setTextCursor(c);
    return;
  }
  // The caret at the end, where the text typed next is black.
  view_.RichEdit1->SetSel(view_.RichEdit1->document()->characterCount() - 1, 0);
  view_.RichEdit1->SetTypingColor(Qt::black);
  view_.RichEdit1->setFocus();
}

void TForm1::RedoRubi() {
  if (Rubiing) return;
  // A pass that left the text bare (every run excluded) counts too: otherwise
  // choosing a lower level afterwards would be ignored, with Execute disabled.
  if (view_.RichEdit1->IsEmpty() || !doc_.IsAnnotated() || doc_.TextBeforePass().empty()) return;
  view_.RichEdit1->SetText(FromU16(JoinLines(doc_.TextBeforePass(), u"\n")));
  Btn1Click();
}
