// Restyling annotated text: another bracket pair or another mark is written
// into the editor in place from the last pass's record, without asking for
// readings again; switching the mark on or off runs the pass again.
#include <QAction>
#include <QPushButton>

#include "shell/main_window.h"
#include "shell/deferred_write.h"
#include "engine/restyle.h"
#include "platform/event_pump.h"
#include "shell/qt_text.h"
#include "platform/rich_edit.h"
#include "shell/settings_store.h"

using namespace kanasoe;

namespace {

// Checks the item of `items` whose caption begins with `pair`.
void CheckBracketItem(const std::array<QAction*, 4>& items, const QString& pair) {
  for (QAction* item : items)
    if (item->text().left(2) == pair) item->setChecked(true);
}

void CheckMarkItem(const std::array<QAction*, 4>& items, const QString& mark) {
  for (int i = 0; i < int(items.size()); ++i)
    if (mark.toStdU16String() == KanjiMarkOf(i)) items[i]->setChecked(true);
}

}  // namespace

void TForm1::MenuRubiCharClick(QAction* sender) {
  const QString pair = sender->text().left(2);
  // Not while starting, and not while a pass runs: its output takes the
  // brackets it started with, which RubiChar must go on naming.
  if (IsStart || Rubiing || pair == RubiChar) {
    CheckBracketItem(MenuRubiChars, RubiChar);
    return;
  }
  RubiChar = pair;
  sender->setChecked(true);
  const int index = sender->data().toInt();
  DeferredWrite write([&] { Settings().WriteRubiChar(index); });
  ProcessPendingEvents();
  // Edited or empty text keeps its brackets; the next pass uses the new pair.
  if (!Rubiing && !Btn1->isEnabled() && !RichEdit1->IsEmpty()) {
    const std::u16string brackets = ToU16(RubiChar);
    RestyleInPlace([this, &brackets](Lines& lines) { RewriteBrackets(Annotation, lines, brackets); });
  }
  write.Finish();
}

void TForm1::MenuNoMarkClick(QAction* sender) {
  if (IsStart || Rubiing) {
    CheckMarkItem(MenuMarks, KanjiMark);
    return;
  }
  const QString oldMark = KanjiMark;
  const int index = sender->data().toInt();
  MenuMarks[index]->setChecked(true);
  KanjiMark = QString::fromStdU16String(std::u16string(KanjiMarkOf(index)));
  DeferredWrite write([&] { Settings().WriteKanjiMark(index); });
  if (!oldMark.isEmpty() && !KanjiMark.isEmpty()) {
    // One mark for another: the marks sit where the pass recorded them.
    if (!Btn1->isEnabled() && !RichEdit1->IsEmpty()) {
      const char16_t mark = KanjiMark.at(0).unicode();
      RestyleInPlace([this, mark](Lines& lines) { SwapMarks(Annotation, lines, mark); });
    }
  } else {
    // Marks come and go with the readings' positions: annotate again.
    RedoRubi();
  }
  write.Finish();
}

void TForm1::RestyleInPlace(const std::function<void(Lines&)>& rewrite) {
  BeginBusy();
  Lines work = Annotation.AfterRubiSL;
  rewrite(work);

  const bool wrap = RichEdit1->WordWrap();
  RichEdit1->SuspendLayout();  // laid out once, after colouring
  RichEdit1->SuspendRedraw();
  WriteBack(work);  // one plain-text write; AfterRubiSL becomes the new text
  RichEdit1->ResumeRedraw();
  if (MenuIsRubiColor->isChecked()) ColorRubi();
  RichEdit1->ResumeLayout();
  ProcessPendingEvents();
  RichEdit1->SetWordWrap(wrap);
  EndBusy();
}
