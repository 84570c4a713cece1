// The settings kept in Config.ini: the read at start-up and the settings
// menu's commands; and the user dictionary's load and save.
#include <QAction>
#include <QMenu>

#include "shell/main_window.h"
#include "shell/qt_text.h"
#include "platform/application.h"
#include "shell/deferred_write.h"
#include "platform/event_pump.h"
#include "shell/settings_store.h"

using namespace kanasoe;

namespace {


std::filesystem::path DataFile(const QString& folder, std::string_view name) {
  return std::filesystem::path((folder + QString::fromUtf8(name.data(), qsizetype(name.size())))
                                   .toStdString());
}

// An error a menu command raises is shown by the general error report here:
// it must not unwind through the toolkit's code that delivered the click.
template <class Handler>
void OnClick(TForm1* form, QAction* item, Handler handler) {
  QObject::connect(item, &QAction::triggered, form, [handler] {
    try {
      handler();
    } catch (...) {
      ReportCurrentException();
    }
  });
}

}  // namespace

SettingsFile TForm1::Settings() const { return SettingsFile(DataFile(DataFolda, kConfigFileName)); }

void TForm1::WireSettingsMenus() {
  OnClick(this, MenuStartRubi, [this] { MenuStartRubiClick(); });
  for (QAction* item : MenuExceptRubi) OnClick(this, item, [this, item] { MenuExceptRubiClick(item); });
  for (QAction* item : MenuRubiChars) OnClick(this, item, [this, item] { MenuRubiCharClick(item); });
  OnClick(this, MenuIsRubiColor, [this] { MenuIsRubiColorClick(); });
  for (QAction* item : MenuRubiColors) OnClick(this, item, [this, item] { MenuRubiColorClick(item); });
  for (QAction* item : MenuMarks) OnClick(this, item, [this, item] { MenuNoMarkClick(item); });
}

void TForm1::ReadSettings() {
  // The defaults of a missing file or key are the menus' designed states.
  const StoredSettings s = Settings().Read();
  MenuStartRubi->setChecked(s.StartRubi);
  doc_.Settings.ExceptRubiLevel = s.ExceptRubi;
  doc_.Settings.RubiCharIndex = s.RubiChar;
  doc_.Settings.IsRubiColor = s.IsRubiColor;
  // Also while colouring is off: turning it on shows this colour.
  doc_.Settings.RubiColorIndex = s.RubiColor;
  doc_.Settings.KanjiMarkIndex = s.KanjiMark;
  CheckSettingsMenus();
  HotKey = s.HotKey;
  MenuSetHotKey->setText(FromU16(HotKeyCaption(s.HotKeyName)));
  OldDialogFilterIndex = s.OldDialogFilterIndex;
}

void TForm1::CheckSettingsMenus() {
  const DocumentSettings& s = doc_.Settings;
  MenuExceptRubi[s.ExceptRubiLevel]->setChecked(true);
  MenuRubiChars[s.RubiCharIndex]->setChecked(true);
  MenuIsRubiColor->setChecked(s.IsRubiColor);
  MenuRubiColor->menuAction()->setEnabled(s.IsRubiColor);
  MenuRubiColors[s.RubiColorIndex]->setChecked(true);
  MenuMarks[s.KanjiMarkIndex]->setChecked(true);
}

void TForm1::MenuStartRubiClick() {
  if (IsStart) {
    MenuStartRubi->setChecked(!MenuStartRubi->isChecked());  // undo the item's own toggle
    return;
  }
  Settings().WriteStartRubi(MenuStartRubi->isChecked());
}

void TForm1::MenuExceptRubiClick(QAction* sender) {
  const int level = sender->data().toInt();
  if (IsStart || level == doc_.Settings.ExceptRubiLevel) {
    CheckSettingsMenus();
    return;
  }
  doc_.Settings.ExceptRubiLevel = level;
  DeferredWrite write([&] { Settings().WriteExceptRubi(level); });
  ProcessPendingEvents();
  RedoRubi();  // annotated text is annotated again at the new level
  write.Finish();
}

void TForm1::MenuRubiColorClick(QAction* sender) {
  const int index = sender->data().toInt();
  // The colour items can be reached only while colouring is on.
  if (IsStart || index == doc_.Settings.RubiColorIndex) {
    CheckSettingsMenus();
    return;
  }
  doc_.Settings.RubiColorIndex = index;
  DeferredWrite write([&] { Settings().WriteRubiColor(index); });
  ProcessPendingEvents();
  RecolorRubi();
  write.Finish();
}

void TForm1::MenuIsRubiColorClick() {
  const bool on = MenuIsRubiColor->isChecked();
  MenuRubiColor->menuAction()->setEnabled(on);
  if (IsStart) return;
  doc_.Settings.IsRubiColor = on;
  DeferredWrite write([&] { Settings().WriteIsRubiColor(on); });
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
  doc_.Settings.Dic = ToEngineDictionary(DicStore);
}

void TForm1::SaveDictionary(const Dictionary& list) {
  // The store takes the list before the file is written, also when writing fails.
  try {
    kanasoe::SaveDictionary(DataFile(DataFolda, kDictionaryFileName), list, DicStore);
  } catch (...) {
    doc_.Settings.Dic = ToEngineDictionary(DicStore);
    throw;
  }
  doc_.Settings.Dic = ToEngineDictionary(DicStore);
}
