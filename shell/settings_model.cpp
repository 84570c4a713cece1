/*
 * Moves settings between Config.ini, the document and own_. Load fills both holders from a single
 * read, and Values merges them again. The annotation writers take their value from the document,
 * so the change is made there first. Load comes before any write, since it sets the file name
 * File() uses.
 */
#include "shell/settings_model.h"

namespace kanasoe {

void SettingsModel::Load(const std::filesystem::path& configFile) {
  file_ = configFile;
  own_ = File().Read();
  // Starts from the document's present settings, so fields not assigned below go back unchanged.
  DocumentSettings settings = doc_.Settings();
  settings.ExceptRubiLevel = own_.ExceptRubi;
  settings.RubiCharIndex = own_.RubiChar;
  settings.IsRubiColor = own_.IsRubiColor;
  // Also while colouring is off: turning it on shows this colour.
  settings.RubiColorIndex = own_.RubiColor;
  settings.KanjiMarkIndex = own_.KanjiMark;
  doc_.SetSettings(std::move(settings));
}

StoredSettings SettingsModel::Values() const {
  // The annotation fields in own_ date from Load, so all five are replaced by the document's.
  StoredSettings values = own_;
  const DocumentSettings& s = doc_.Settings();
  values.ExceptRubi = s.ExceptRubiLevel;
  values.RubiChar = s.RubiCharIndex;
  values.IsRubiColor = s.IsRubiColor;
  values.RubiColor = s.RubiColorIndex;
  values.KanjiMark = s.KanjiMarkIndex;
  return values;
}

void SettingsModel::WriteExceptRubi() { File().WriteExceptRubi(doc_.Settings().ExceptRubiLevel); }
void SettingsModel::WriteRubiChar() { File().WriteRubiChar(doc_.Settings().RubiCharIndex); }
void SettingsModel::WriteIsRubiColor() { File().WriteIsRubiColor(doc_.Settings().IsRubiColor); }
void SettingsModel::WriteRubiColor() { File().WriteRubiColor(doc_.Settings().RubiColorIndex); }
void SettingsModel::WriteKanjiMark() { File().WriteKanjiMark(doc_.Settings().KanjiMarkIndex); }

void SettingsModel::SetStartRubi(bool on) {
  own_.StartRubi = on;
  File().WriteStartRubi(on);
}

void SettingsModel::SetExportFormat(int index) {
  own_.ExportFormat = index;
  File().WriteExportFormat(index);
}

void SettingsModel::CaptureKeyChanged(int code, std::u16string name) {
  own_.HotKey = code;
  own_.HotKeyName = std::move(name);
}

void SettingsModel::WriteLastFilter() const {
  // Before Load there is no file name, and nothing is written.
  if (!file_.empty()) File().WriteOldDialogFilterIndex(own_.OldDialogFilterIndex);
}

}  // namespace kanasoe
