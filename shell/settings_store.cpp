/*
 * Translates between StoredSettings and the sections of Config.ini. Read builds a complete set of
 * values, replacing each unusable number with its default, so callers need no checks of their own.
 * The writers go straight to the profile file and keep no copy, so a later Read sees what they
 * stored.
 */
#include "shell/settings_store.h"

#include <array>

namespace kanasoe {

namespace {

// These strings are the file's format: with one renamed, values already stored under the old name
// would read as defaults.
constexpr std::u16string_view kValue = u"Value";

// The sections, each named after its setting.
constexpr std::u16string_view kStartRubi = u"StartRubi";
constexpr std::u16string_view kExceptRubi = u"ExceptRubi";
constexpr std::u16string_view kRubiChar = u"RubiChar";
constexpr std::u16string_view kIsRubiColor = u"IsRubiColor";
constexpr std::u16string_view kRubiColor = u"RubiColor";
constexpr std::u16string_view kKanjiMark = u"KanjiMark";
constexpr std::u16string_view kHotKey = u"HotKey";
constexpr std::u16string_view kOldDialogFilterIndex = u"OldDialogFilterIndex";
constexpr std::u16string_view kExportFormat = u"ExportFormat";

// The rest of the program relies on these ranges (the grade table has six
// grades, the menus four items), so a value outside gives the default.
int ReadInRange(const ProfileFile& file, std::u16string_view section, int lowest, int highest,
                int defaultValue) {
  // The default covers a missing key here and an out-of-range number below. Both limits are
  // allowed: for RubiChar (0 to 3), 3 is kept and 4 gives 0.
  const int value = file.ReadInteger(section, kValue, defaultValue);
  return value >= lowest && value <= highest ? value : defaultValue;
}

}  // namespace

StoredSettings SettingsFile::Read() const {
  // An untouched StoredSettings supplies the defaults, so they are set only in the struct.
  const StoredSettings d;
  StoredSettings s;
  s.StartRubi = file_.ReadBool(kStartRubi, kValue, d.StartRubi);
  s.ExceptRubi = ReadInRange(file_, kExceptRubi, 0, 6, d.ExceptRubi);
  s.RubiChar = ReadInRange(file_, kRubiChar, 0, 3, d.RubiChar);
  s.IsRubiColor = file_.ReadBool(kIsRubiColor, kValue, d.IsRubiColor);
  s.RubiColor = ReadInRange(file_, kRubiColor, 0, 3, d.RubiColor);
  s.KanjiMark = ReadInRange(file_, kKanjiMark, 0, 3, d.KanjiMark);
  // Virtual-key codes run from 1 to 254.
  s.HotKey = ReadInRange(file_, kHotKey, 1, 254, d.HotKey);
  s.HotKeyName = file_.ReadString(kHotKey, u"Name", d.HotKeyName);
  s.OldDialogFilterIndex = ReadInRange(file_, kOldDialogFilterIndex, 1, 3, d.OldDialogFilterIndex);
  s.ExportFormat = ReadInRange(file_, kExportFormat, 1, 3, d.ExportFormat);
  return s;
}

// The writers store numbers as given; ranges are checked only in Read.
void SettingsFile::WriteStartRubi(bool on) { file_.WriteBool(kStartRubi, kValue, on); }
void SettingsFile::WriteExceptRubi(int level) { file_.WriteInteger(kExceptRubi, kValue, level); }
void SettingsFile::WriteRubiChar(int index) { file_.WriteInteger(kRubiChar, kValue, index); }
void SettingsFile::WriteIsRubiColor(bool on) { file_.WriteBool(kIsRubiColor, kValue, on); }
void SettingsFile::WriteRubiColor(int index) { file_.WriteInteger(kRubiColor, kValue, index); }
void SettingsFile::WriteKanjiMark(int index) { file_.WriteInteger(kKanjiMark, kValue, index); }

void SettingsFile::WriteHotKey(int code, std::u16string_view name) {
  // Two separate writes: if the second throws, the new code is already stored.
  file_.WriteInteger(kHotKey, kValue, code);
  file_.WriteString(kHotKey, u"Name", name);
}

void SettingsFile::WriteOldDialogFilterIndex(int index) {
  file_.WriteInteger(kOldDialogFilterIndex, kValue, index);
}

void SettingsFile::WriteExportFormat(int index) {
  file_.WriteInteger(kExportFormat, kValue, index);
}

std::u16string HotKeyCaption(std::u16string_view name) {
  // In a Qt menu "&K" makes K the item's mnemonic. The name is inserted unchanged, so "[K]" gives
  // "...: [K]  (&K)".
  return u"コピーしてルビを振<ふ>るときのキー: " + std::u16string(name) + u"  (&K)";
}

}  // namespace kanasoe
