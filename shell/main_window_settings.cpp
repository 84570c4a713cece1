// The settings menu's commands: the document changes the annotation setting
// it owns (restyling, recolouring or annotating again through the pass
// runner), then the settings model writes it to Config.ini. Also the read at
// start-up and the user dictionary's load and save.
#include <QAction>
#include <QMenu>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "shell/deferred_write.h"
#include "shell/main_window.h"
#include "shell/edit_commands.h"
#include "shell/qt_text.h"
#include "shell/settings_store.h"
#include "widgets/rich_edit.h"

using namespace kanasoe;

namespace {

std::filesystem::path DataFile(const QString& folder, std::string_view name) {
  return std::filesystem::path((folder + QString::fromUtf8(name.data(), qsizetype(name.size())))
                                   .toStdString());
}

}  // namespace

void TForm1::ReadSettings() {
  // The defaults of a missing file or key are the menus' designed states.
  settings_.Load(DataFile(DataFolda, kConfigFileName));
  CheckSettingsMenus();
  menus_.MenuSetHotKey->setText(FromU16(HotKeyCaption(settings_.Values().HotKeyName)));
  edit_->ReadZoom();
}

void TForm1::CheckSettingsMenus() {
  const StoredSettings s = settings_.Values();
  menus_.MenuStartRubi->setChecked(s.StartRubi);
  menus_.MenuExceptRubi[s.ExceptRubi]->setChecked(true);
  menus_.MenuRubiChars[s.RubiChar]->setChecked(true);
  menus_.MenuIsRubiColor->setChecked(s.IsRubiColor);
  menus_.MenuRubiColor->menuAction()->setEnabled(s.IsRubiColor);
  menus_.MenuRubiColors[s.RubiColor]->setChecked(true);
  menus_.MenuMarks[s.KanjiMark]->setChecked(true);
}

void TForm1::MenuStartRubiClick() {
  if (IsStart) {
    menus_.MenuStartRubi->setChecked(settings_.Values().StartRubi);  // undo the item's own toggle
    return;
  }
  settings_.SetStartRubi(menus_.MenuStartRubi->isChecked());
}

void TForm1::MenuExceptRubiClick(QAction* sender) {
  const int level = sender->data().toInt();
  if (IsStart || level == doc_.Settings().ExceptRubiLevel) {
    CheckSettingsMenus();
    return;
  }
  doc_.SetExceptRubiLevel(level);
  DeferredWrite write([&] { settings_.WriteExceptRubi(); });
  ProcessPendingEvents();
  runner_.Redo();  // annotated text is annotated again at the new level
  write.Finish();
}

void TForm1::MenuRubiColorClick(QAction* sender) {
  const int index = sender->data().toInt();
  // The colour items can be reached only while colouring is on.
  if (IsStart || index == doc_.Settings().RubiColorIndex) {
    CheckSettingsMenus();
    return;
  }
  doc_.SetRubiColour(index);
  DeferredWrite write([&] { settings_.WriteRubiColor(); });
  ProcessPendingEvents();
  runner_.Recolor();
  write.Finish();
}

void TForm1::MenuIsRubiColorClick() {
  const bool on = menus_.MenuIsRubiColor->isChecked();
  if (IsStart) {
    CheckSettingsMenus();
    return;
  }
  menus_.MenuRubiColor->menuAction()->setEnabled(on);
  doc_.SetColouring(on);
  DeferredWrite write([&] { settings_.WriteIsRubiColor(); });
  runner_.Recolor();  // off: the readings are painted like the text around them
  write.Finish();
}

// Another bracket pair or another mark is written into the editor in place
// from the last pass's record, without asking for readings again; switching
// the mark on or off runs the pass again.
void TForm1::MenuRubiCharClick(QAction* sender) {
  const int index = sender->data().toInt();
  // Not while starting, and not while a pass runs: its output takes the
  // brackets it started with, which the settings must go on naming.
  if (IsStart || Rubiing() || index == doc_.Settings().RubiCharIndex) {
    CheckSettingsMenus();
    return;
  }
  // Edited or empty text keeps its brackets; the next pass uses the new pair.
  if (view_.RichEdit1->IsEmpty()) doc_.Cleared();
  const auto text = doc_.ChangeBrackets(index);
  DeferredWrite write([&] { settings_.WriteRubiChar(); });
  ProcessPendingEvents();
  if (text && !Rubiing()) runner_.Restyle(*text);
  write.Finish();
}

void TForm1::MenuNoMarkClick(QAction* sender) {
  if (IsStart || Rubiing()) {
    CheckSettingsMenus();
    return;
  }
  const int index = sender->data().toInt();
  menus_.MenuMarks[index]->setChecked(true);
  if (view_.RichEdit1->IsEmpty()) doc_.Cleared();
  const MarkChange change = doc_.ChangeMark(index);
  DeferredWrite write([&] { settings_.WriteKanjiMark(); });
  switch (change) {
    case MarkChange::Swapped:  // the marks sit where the pass recorded them
      runner_.Restyle(doc_.Annotation().AfterRubiSL);
      break;
    case MarkChange::NeedsPass:  // marks come and go with the readings' positions
      runner_.Redo();
      break;
    case MarkChange::Nothing:
      break;
  }
  write.Finish();
}

void TForm1::LoadDictionary() {
  try {
    DicStore = kanasoe::LoadDictionary(DataFile(DataFolda, kDictionaryFileName));
  } catch (...) {
    // An unreadable file is reported; the program starts without a dictionary.
    DicStore = {};
    ReportCurrentException();
  }
  doc_.SetDictionary(ToEngineDictionary(DicStore));
}

void TForm1::SaveDictionary(const Dictionary& list) {
  // The store takes the list before the file is written, also when writing fails.
  // A file with lines it could not read is rewritten only when the user says so.
  const auto confirm = [this](const std::string& question) {
    return Dialogs().Confirm(QString::fromStdString(question));
  };
  try {
    kanasoe::SaveDictionary(DataFile(DataFolda, kDictionaryFileName), list, DicStore, confirm);
  } catch (...) {
    doc_.SetDictionary(ToEngineDictionary(DicStore));
    throw;
  }
  doc_.SetDictionary(ToEngineDictionary(DicStore));
}
