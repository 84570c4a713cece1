// Config.ini as hand-made files give it and as the program writes it.
#include "shell/settings_store.h"

#include <gtest/gtest.h>

#include "base/file_access.h"
#include "base/tests/test_files.h"

namespace kanasoe {

// Readable failures for the whole record.
void PrintTo(const StoredSettings& s, std::ostream* os) {
  *os << "StartRubi=" << s.StartRubi << " ExceptRubi=" << s.ExceptRubi << " RubiChar=" << s.RubiChar
      << " IsRubiColor=" << s.IsRubiColor << " RubiColor=" << s.RubiColor
      << " KanjiMark=" << s.KanjiMark << " HotKey=" << s.HotKey
      << " HotKeyName.size=" << s.HotKeyName.size()
      << " OldDialogFilterIndex=" << s.OldDialogFilterIndex;
}

namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Fields that expected does not name keep the defaults of StoredSettings, so a row with {} says
// that the whole record falls back.
struct ReadCase {
  const char* name;
  std::string file;  // nothing: no file at all
  StoredSettings expected;
};


// Each value is judged alone: a bad or absent one falls back to its default while its neighbours
// are still taken. In the row with missing keys, [KanjiMark] holds a Name but no Value, so the
// mark stays at its default, and HotKey 17 is accepted without a Name. The range rows sit just
// outside the limits: ExceptRubi takes 6 in one row and refuses 7 in another, and RubiChar takes 3
// and refuses 4.
TEST(SettingsFile, ReadTakesEachValueOrItsDefault) {
  const ReadCase cases[] = {
      {"no file", "", {}},
      {"empty file", "\r\n", {}},
      {"every key",
       "[StartRubi]\r\nValue=1\r\n[ExceptRubi]\r\nValue=6\r\n[RubiChar]\r\nValue=3\r\n"
       "[IsRubiColor]\r\nValue=0\r\n[RubiColor]\r\nValue=2\r\n[KanjiMark]\r\nValue=3\r\n"
       "[HotKey]\r\nValue=17\r\nName=[Ctrl]\r\n[OldDialogFilterIndex]\r\nValue=2\r\n",
       {.StartRubi = true, .ExceptRubi = 6, .RubiChar = 3, .IsRubiColor = false, .RubiColor = 2,
        .KanjiMark = 3, .HotKey = 17, .HotKeyName = u"[Ctrl]", .OldDialogFilterIndex = 2}},
      {"missing keys and sections", "[RubiChar]\nValue=2\n[HotKey]\nValue=17\n[KanjiMark]\nName=1\n",
       {.RubiChar = 2, .HotKey = 17}},
      {"above the range",
       "[ExceptRubi]\nValue=7\n[RubiChar]\nValue=4\n[RubiColor]\nValue=4\n[KanjiMark]\nValue=4\n"
       "[HotKey]\nValue=255\n[OldDialogFilterIndex]\nValue=4\n",
       {}},
      {"below the range",
       "[ExceptRubi]\nValue=-1\n[RubiChar]\nValue=-1\n[RubiColor]\nValue=-1\n[KanjiMark]\nValue=-1\n"
       "[HotKey]\nValue=0\n[OldDialogFilterIndex]\nValue=0\n",
       {}},
      {"hexadecimal",
       "[StartRubi]\nValue=0x1\n[ExceptRubi]\nValue=0X6\n[RubiChar]\nValue=$2\n"
       "[IsRubiColor]\nValue=$0\n[RubiColor]\nValue=0x03\n[HotKey]\nValue=$11\n",
       {.StartRubi = true, .ExceptRubi = 6, .RubiChar = 2, .IsRubiColor = false, .RubiColor = 3,
        .HotKey = 17}},
      {"not numbers",
       "[StartRubi]\nValue=yes\n[ExceptRubi]\nValue=abc\n[RubiChar]\nValue=1x\n"
       "[IsRubiColor]\nValue=\n[RubiColor]\nValue=0x\n[KanjiMark]\nValue=$\n"
       "[HotKey]\nValue=Shift\n[OldDialogFilterIndex]\nValue=2.0\n",
       {}},
      {"any number but 0 is true", "[StartRubi]\nValue=-2\n[IsRubiColor]\nValue=7\n",
       {.StartRubi = true, .IsRubiColor = true}},
      {"letter case and spaces", "[exceptrubi]\n  VALUE = 4 \n[RUBICHAR]\nvalue=1\n",
       {.ExceptRubi = 4, .RubiChar = 1}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each row, so that no row can read the file of the one before.
    TempDir dir;
    // An empty string leaves the folder without a file, which is why the row for an empty file
    // holds a lone line break instead.
    if (!c.file.empty()) WriteBytes(dir / "Config.ini", c.file);
    EXPECT_EQ(SettingsFile(dir / "Config.ini").Read(), c.expected);
  }
}

// Each writer starts without a file and has to create it. The whole file is compared, so a writer
// that also put down defaults for other keys would fail here.
TEST(SettingsFile, EachWriterWritesItsOwnKeyOnly) {
  struct WriteCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*write)(SettingsFile&);
    std::string file;
  };
  const WriteCase cases[] = {
      {"StartRubi", [](SettingsFile& f) { f.WriteStartRubi(true); }, "[StartRubi]\r\nValue=1\r\n"},
      {"ExceptRubi", [](SettingsFile& f) { f.WriteExceptRubi(5); }, "[ExceptRubi]\r\nValue=5\r\n"},
      {"RubiChar", [](SettingsFile& f) { f.WriteRubiChar(2); }, "[RubiChar]\r\nValue=2\r\n"},
      {"IsRubiColor", [](SettingsFile& f) { f.WriteIsRubiColor(false); },
       "[IsRubiColor]\r\nValue=0\r\n"},
      {"RubiColor", [](SettingsFile& f) { f.WriteRubiColor(3); }, "[RubiColor]\r\nValue=3\r\n"},
      {"KanjiMark", [](SettingsFile& f) { f.WriteKanjiMark(1); }, "[KanjiMark]\r\nValue=1\r\n"},
      {"HotKey", [](SettingsFile& f) { f.WriteHotKey(17, u"[Ctrl]"); },
       "[HotKey]\r\nValue=17\r\nName=[Ctrl]\r\n"},
      {"OldDialogFilterIndex", [](SettingsFile& f) { f.WriteOldDialogFilterIndex(2); },
       "[OldDialogFilterIndex]\r\nValue=2\r\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    SettingsFile file(dir / "Config.ini");
    c.write(file);
    // Compared as bytes, which also fixes the CRLF line ends, the 1 and 0 for booleans, and that
    // nothing stands before the first section.
    EXPECT_EQ(ReadBytes(dir / "Config.ini"), c.file);
  }
}

// Covers both ways a value gets into the file: RubiChar replaces a line that is already there, the
// other keys need sections that do not exist yet.
TEST(SettingsFile, WrittenValuesReadBackAndOtherLinesStay) {
  TempDir dir;
  WriteBytes(dir / "Config.ini", "; kept\r\n[RubiChar]\r\nValue=1\r\n");
  SettingsFile file(dir / "Config.ini");
  // None of these values is the default, so a writer that wrote nothing would show up in the
  // comparison after reading back.
  const StoredSettings wanted{.StartRubi = true, .ExceptRubi = 3, .RubiChar = 2,
                              .IsRubiColor = false, .RubiColor = 1, .KanjiMark = 2,
                              .HotKey = 18, .HotKeyName = u"[Alt]", .OldDialogFilterIndex = 2};
  file.WriteStartRubi(wanted.StartRubi);
  file.WriteExceptRubi(wanted.ExceptRubi);
  file.WriteRubiChar(wanted.RubiChar);
  file.WriteIsRubiColor(wanted.IsRubiColor);
  file.WriteRubiColor(wanted.RubiColor);
  file.WriteKanjiMark(wanted.KanjiMark);
  file.WriteHotKey(wanted.HotKey, wanted.HotKeyName);
  file.WriteOldDialogFilterIndex(wanted.OldDialogFilterIndex);
  EXPECT_EQ(file.Read(), wanted);
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix. Value=1 has become Value=2 in its old place below the comment line, and the sections
  // written before and after it have not moved in front.
  EXPECT_EQ(ReadBytes(dir / "Config.ini").rfind("; kept\r\n[RubiChar]\r\nValue=2\r\n", 0), 0u);
}

TEST(SettingsFile, RefusedWriteNamesTheFile) {
  TempDir dir;
  // A folder with the file's name cannot be opened as a file, whatever rights the user running the
  // test has; taking away write permission would not stop root.
  std::filesystem::create_directory(dir / "Config.ini");
  SettingsFile file(dir / "Config.ini");
  EXPECT_EQ(file.Read(), StoredSettings{});  // unreadable reads as missing
  // Caught by hand and not with EXPECT_THROW because the message has to be looked at too. An
  // exception of another type is not caught here and fails the test.
  try {
    file.WriteRubiChar(1);
    FAIL() << "no error";
  } catch (const FileWriteError& e) {
    EXPECT_NE(std::string(e.what()).find("Config.ini"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kanasoe
