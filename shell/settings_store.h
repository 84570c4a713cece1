// "Config.ini": the ten settings kept between runs, each in a section of
// its own under the key "Value" ("HotKey" also has "Name"). Read once at
// start-up; every change is written at once, one key per write.
//
//   SettingsFile config(dataFolder / kConfigFileName);
//   StoredSettings s = config.Read();   // defaults for what is missing
//   config.WriteRubiChar(1);            // [RubiChar] Value=1
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "ini/profile_file.h"

namespace kanasoe {

inline constexpr std::string_view kConfigFileName = "Config.ini";

// What the file holds, as indexes and codes. A missing file or key gives the
// default; so does a value that is not a number or lies outside its range.
struct StoredSettings {
  bool StartRubi = false;    // annotate the clipboard's text at start-up
  int ExceptRubi = 0;        // exclusion level 0..6
  int RubiChar = 0;          // bracket pair 0..3: "<>", "()", "[]", "{}"
  bool IsRubiColor = true;   // colour the readings
  int RubiColor = 0;         // 0..3: red, black, green, blue
  int KanjiMark = 0;         // 0..3: none, "★", "●", "◆"
  int HotKey = 16;           // virtual-key code of the capture key (Shift), 1..254
  std::u16string HotKeyName = u"[Shift]";
  int OldDialogFilterIndex = 1;  // 1 text files, 2 rich-text files
  int ExportFormat = 1;  // the export dialog's filter chosen last: 1 ruby RTF, 2 HTML, 3 novel

  bool operator==(const StoredSettings&) const = default;
};

class SettingsFile {
 public:
  explicit SettingsFile(std::filesystem::path file) : file_(std::move(file)) {}
  const std::filesystem::path& FileName() const { return file_.FileName(); }

  // Never writes, and never fails: an unreadable file reads as missing.
  StoredSettings Read() const;

  // Each writes one key at once (the first write creates the file) and
  // throws FileWriteError naming the file when the system refuses.
  void WriteStartRubi(bool on);
  void WriteExceptRubi(int level);
  void WriteRubiChar(int index);
  void WriteIsRubiColor(bool on);
  void WriteRubiColor(int index);
  void WriteKanjiMark(int index);
  void WriteHotKey(int code, std::u16string_view name);  // "Value", then "Name"
  void WriteOldDialogFilterIndex(int index);
  void WriteExportFormat(int index);  // [ExportFormat], a key of its own

 private:
  ProfileFile file_;
};

// The capture-key menu item's caption for a key's name ("[Shift]").
std::u16string HotKeyCaption(std::u16string_view name);

}  // namespace kanasoe
