// The settings kept between runs, held while the program runs: the start-up
// annotation, the capture key, the brackets, the mark, the colour, the level
// and the file dialogs' last filter. The menus show them and change them
// only through this model; each change is written to Config.ini at once
// (the last filter when the window closes).
//
//   SettingsModel settings;
//   settings.Load(dataFolder / kConfigFileName);
//   settings.SetRubiChar(1);   // taken, then written; throws FileWriteError
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "documents/document.h"
#include "shell/settings_store.h"

namespace kanasoe {

class SettingsModel {
 public:
  // Reads `configFile`; what is missing or out of range takes its default.
  void Load(const std::filesystem::path& configFile);
  const StoredSettings& Values() const { return values_; }
  // The annotation settings as the document takes them (without the dictionary).
  DocumentSettings ForDocument(DocumentSettings settings) const;
  // Config.ini, for the capture key's own reads and writes.
  SettingsFile File() const { return SettingsFile(file_); }

  // Each takes the value, then writes it; a refused write throws
  // FileWriteError naming the file, the value staying taken.
  void SetStartRubi(bool on);
  void SetExceptRubi(int level);
  void SetRubiChar(int index);
  void SetIsRubiColor(bool on);
  void SetRubiColor(int index);
  void SetExportFormat(int index);  // the export dialog's filter, from 1
  void SetKanjiMark(int index);
  // The capture key dialog writes the key itself.
  void CaptureKeyChanged(int code, std::u16string name);
  // Kept in memory; written by WriteLastFilter when the window closes.
  void SetLastFilter(int index) { values_.OldDialogFilterIndex = index; }
  void WriteLastFilter() const;

 private:
  std::filesystem::path file_;
  StoredSettings values_;
};

}  // namespace kanasoe
