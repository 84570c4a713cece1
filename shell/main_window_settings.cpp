// The settings kept in Config.ini: the read at start-up and the settings
// menu's commands; and the user dictionary's load and save.
#include <QAction>
#include <QMenu>

#include "shell/main_window.h"
#include "shell/qt_text.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "shell/deferred_write.h"
#include "platform/event_pump.h"
#include "shell/settings_store.h"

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
  doc_.SetSettings(settings_.ForDocument(doc_.Settings()));
  CheckSettingsMenus();
  menus_.MenuSetHotKey->setText(FromU16(HotKeyCaption(settings_.Values().HotKeyName)));
}

void TForm1::CheckSettingsMenus() {
  const StoredSettings& s = settings_.Values();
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
  DeferredWrite write([&] { settings_.SetExceptRubi(level); });
  ProcessPendingEvents();
  RedoRubi();  // annotated text is annotated again at the new level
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
  DeferredWrite write([&] { settings_.SetRubiColor(index); });
  ProcessPendingEvents();
  RecolorRubi();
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
  DeferredWrite write([&] { settings_.SetIsRubiColor(on); });
  RecolorRubi();  // off: the readings are painted like the text around them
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
