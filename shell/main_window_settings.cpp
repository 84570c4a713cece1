// The settings kept in Config.ini: the read at start-up and the settings
// menu's commands; and the user dictionary's load and save.
#include <QAction>
#include <QMenu>

#include "shell/main_window.h"
#include "platform/application.h"
#include "shell/deferred_write.h"
#include "platform/event_pump.h"
#include "shell/settings_store.h"

using namespace kanasoe;

namespace {

QColor ToQColor(RubiRgb c) { return QColor(c.red, c.green, c.blue); }

QString FromView(std::u16string_view s) { return QString::fromUtf16(s.data(), qsizetype(s.size())); }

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
  ExceptRubiLevel = s.ExceptRubi;
  MenuExceptRubi[s.ExceptRubi]->setChecked(true);
  RubiChar = MenuRubiChars[s.RubiChar]->text().left(2);
  MenuRubiChars[s.RubiChar]->setChecked(true);
  MenuIsRubiColor->setChecked(s.IsRubiColor);
  MenuRubiColor->menuAction()->setEnabled(s.IsRubiColor);
  // Also while colouring is off: turning it on shows this colour.
  RubiColor = ToQColor(RubiColorOf(s.RubiColor));
  MenuRubiColors[s.RubiColor]->setChecked(true);
  KanjiMark = FromView(KanjiMarkOf(s.KanjiMark));
  MenuMarks[s.KanjiMark]->setChecked(true);
  HotKey = s.HotKey;
  MenuSetHotKey->setText(FromView(HotKeyCaption(s.HotKeyName)));
  OldDialogFilterIndex = s.OldDialogFilterIndex;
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
  if (IsStart || level == ExceptRubiLevel) {
    MenuExceptRubi[ExceptRubiLevel]->setChecked(true);
    return;
  }
  ExceptRubiLevel = level;
  MenuExceptRubi[level]->setChecked(true);
  DeferredWrite write([&] { Settings().WriteExceptRubi(level); });
  ProcessPendingEvents();
  RedoRubi();  // annotated text is annotated again at the new level
  write.Finish();
}

void TForm1::MenuRubiColorClick(QAction* sender) {
  const int index = sender->data().toInt();
  const QColor colour = ToQColor(RubiColorOf(index));
  // While colouring is on, RubiColor is the checked item's colour; while it
  // is off, the colour items cannot be reached.
  if (IsStart || colour == RubiColor) {
    for (int i = 0; i < int(MenuRubiColors.size()); ++i)
      if (ToQColor(RubiColorOf(i)) == RubiColor) MenuRubiColors[i]->setChecked(true);
    return;
  }
  RubiColor = colour;
  MenuRubiColors[index]->setChecked(true);
  DeferredWrite write([&] { Settings().WriteRubiColor(index); });
  ProcessPendingEvents();
  RecolorRubi();
  write.Finish();
}

void TForm1::MenuIsRubiColorClick() {
  const bool on = MenuIsRubiColor->isChecked();
  MenuRubiColor->menuAction()->setEnabled(on);
  if (IsStart) return;
  DeferredWrite write([&] { Settings().WriteIsRubiColor(on); });
  if (on) {
    RubiColor = ToQColor(RubiColorOf(0));
    for (int i = 0; i < int(MenuRubiColors.size()); ++i) {
      if (MenuRubiColors[i]->isChecked()) {
        RubiColor = ToQColor(RubiColorOf(i));
        break;
      }
    }
  } else {
    RubiColor = FontColor();  // recolouring paints the readings like the text around them
  }
  RecolorRubi();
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
  Dic = ToEngineDictionary(DicStore);
}

void TForm1::SaveDictionary(const Dictionary& list) {
  // The store takes the list before the file is written, also when writing fails.
  try {
    kanasoe::SaveDictionary(DataFile(DataFolda, kDictionaryFileName), list, DicStore);
  } catch (...) {
    Dic = ToEngineDictionary(DicStore);
    throw;
  }
  Dic = ToEngineDictionary(DicStore);
}
