/*
 * Holds the settings in memory and passes each change on to the file. Load must come first, since
 * it sets the path that File() builds its accessor from. The setters store the value before
 * writing, so a write that throws leaves the new value in use for this run.
 */
#include "shell/settings_model.h"

namespace kanasoe {

void SettingsModel::Load(const std::filesystem::path& configFile) {
  // Set before the read, because File() uses file_.
  file_ = configFile;
  values_ = File().Read();
}

DocumentSettings SettingsModel::ForDocument(DocumentSettings settings) const {
  settings.ExceptRubiLevel = values_.ExceptRubi;
  settings.RubiCharIndex = values_.RubiChar;
  settings.IsRubiColor = values_.IsRubiColor;
  // Also while colouring is off: turning it on shows this colour.
  settings.RubiColorIndex = values_.RubiColor;
  settings.KanjiMarkIndex = values_.KanjiMark;
  return settings;
}

void SettingsModel::SetStartRubi(bool on) {
  values_.StartRubi = on;
  File().WriteStartRubi(on);
}

void SettingsModel::SetExceptRubi(int level) {
  values_.ExceptRubi = level;
  File().WriteExceptRubi(level);
}

void SettingsModel::SetRubiChar(int index) {
  values_.RubiChar = index;
  File().WriteRubiChar(index);
}

void SettingsModel::SetIsRubiColor(bool on) {
  values_.IsRubiColor = on;
  File().WriteIsRubiColor(on);
}

void SettingsModel::SetRubiColor(int index) {
  values_.RubiColor = index;
  File().WriteRubiColor(index);
}

void SettingsModel::SetExportFormat(int index) {
  values_.ExportFormat = index;
  File().WriteExportFormat(index);
}

void SettingsModel::SetKanjiMark(int index) {
  values_.KanjiMark = index;
  File().WriteKanjiMark(index);
}

// Memory only; writing here would repeat the dialog's own write.
void SettingsModel::CaptureKeyChanged(int code, std::u16string name) {
  values_.HotKey = code;
  values_.HotKeyName = std::move(name);
}

void SettingsModel::WriteLastFilter() const {
  // The path is empty until Load has run, and then there is nowhere to write.
  if (!file_.empty()) File().WriteOldDialogFilterIndex(values_.OldDialogFilterIndex);
}

}  // namespace kanasoe
