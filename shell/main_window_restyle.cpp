// Restyling annotated text: another bracket pair or another mark is written
// into the editor in place from the last pass's record, without asking for
// readings again; switching the mark on or off runs the pass again.
#include <QAction>

#include "platform/event_pump.h"
#include "widgets/rich_edit.h"
#include "shell/deferred_write.h"
#include "shell/main_window.h"
#include "shell/settings_store.h"

using namespace kanasoe;

void TForm1::MenuRubiCharClick(QAction* sender) {
  const int index = sender->data().toInt();
  // Not while starting, and not while a pass runs: its output takes the
  // brackets it started with, which the settings must go on naming.
  if (IsStart || Rubiing || index == doc_.Settings().RubiCharIndex) {
    CheckSettingsMenus();
    return;
  }
  DeferredWrite write([&] { settings_.SetRubiChar(index); });
  // Edited or empty text keeps its brackets; the next pass uses the new pair.
  if (view_.RichEdit1->IsEmpty()) doc_.Cleared();
  const auto text = doc_.ChangeBrackets(index);
  ProcessPendingEvents();
  if (text && !Rubiing) RestyleInPlace(*text);
  write.Finish();
}

void TForm1::MenuNoMarkClick(QAction* sender) {
  if (IsStart || Rubiing) {
    CheckSettingsMenus();
    return;
  }
  const int index = sender->data().toInt();
  menus_.MenuMarks[index]->setChecked(true);
  DeferredWrite write([&] { settings_.SetKanjiMark(index); });
  if (view_.RichEdit1->IsEmpty()) doc_.Cleared();
  switch (doc_.ChangeMark(index)) {
    case MarkChange::Swapped:  // the marks sit where the pass recorded them
      RestyleInPlace(doc_.Annotation().AfterRubiSL);
      break;
    case MarkChange::NeedsPass:  // marks come and go with the readings' positions
      RedoRubi();
      break;
    case MarkChange::Nothing:
      break;
  }
  write.Finish();
}

void TForm1::RestyleInPlace(const Lines& text) {
  BeginBusy();
  const bool wrap = view_.RichEdit1->WordWrap();
  view_.RichEdit1->SuspendRedraw();
  WriteBack(text);  // one plain-text write
  view_.RichEdit1->ResumeRedraw();
  if (doc_.Settings().IsRubiColor) ColorRubi();
  ProcessPendingEvents();
  view_.RichEdit1->SetWordWrap(wrap);
  EndBusy();
}
