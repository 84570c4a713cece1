// The settings kept between runs, held once while the program runs. The
// annotation settings (the level, the brackets, the mark, the colour and
// whether to colour) belong to the document, which the pass and kanasoe-cli
// read; this model holds the rest (the start-up annotation, the capture key,
// the file dialogs' and the export's last filter) and shows the document's
// as part of Values(). Each change is written to Config.ini at once (the
// last filter when the window closes).
//
//   SettingsModel settings(doc);
//   settings.Load(dataFolder / kConfigFileName);  // the document takes its part
//   doc.ChangeBrackets(1);                        // the owner changes
//   settings.WriteRubiChar();                     // [RubiChar] Value=1; throws FileWriteError
#pragma once

#include <filesystem>
#include <string>

#include "documents/document.h"
#include "shell/settings_store.h"

namespace kanasoe {

class SettingsModel {
 public:
  explicit SettingsModel(Document& doc) : doc_(doc) {}

  // Reads `configFile`; what is missing or out of range takes its default.
  // The annotation settings go to the document (its dictionary stays).
  void Load(const std::filesystem::path& configFile);
  // Everything Config.ini keeps, the document's part as it holds it now.
  StoredSettings Values() const;
  // Config.ini, for the capture key's own reads and writes.
  SettingsFile File() const { return SettingsFile(file_); }

  // The document's annotation settings as it holds them, one key each. A
  // refused write throws FileWriteError naming the file.
  void WriteExceptRubi();
  void WriteRubiChar();
  void WriteIsRubiColor();
  void WriteRubiColor();
  void WriteKanjiMark();

  // Each takes the value, then writes it; a refused write throws
  // FileWriteError naming the file, the value staying taken.
  void SetStartRubi(bool on);
  void SetExportFormat(int index);  // the export dialog's filter, from 1
  // The capture key dialog writes the key itself.
  void CaptureKeyChanged(int code, std::u16string name);
  // Kept in memory; written by WriteLastFilter when the window closes.
  void SetLastFilter(int index) { own_.OldDialogFilterIndex = index; }
  void WriteLastFilter() const;

 private:
  Document& doc_;
  std::filesystem::path file_;
  StoredSettings own_;  // its annotation fields unused: the document holds those
};

}  // namespace kanasoe
