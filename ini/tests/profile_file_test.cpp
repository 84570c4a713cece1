/*
 * Checks the number parser by itself and then ProfileFile against real files in temporary
 * directories. The writing tests compare the complete bytes of the file afterwards, because the
 * lines that should not change matter as much as the one that should. ProfileFile loads the file
 * at each call, so a read after a write shows what was really stored. The last tests cover writes
 * that are refused or break off, after which earlier content must still be there.
 */
#include "ini/profile_file.h"

#include <climits>
#include <functional>

#include <gtest/gtest.h>

#include "base/file_access.h"
#include "base/tests/test_files.h"

namespace kanasoe {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::Utf16BE;
using test::Utf16LE;
using test::Utf8;
using test::WriteBytes;

TEST(ParseProfileInteger, AcceptsDecimalAndHexadecimalOnly) {
  // The limits are tested from both sides: 2147483647 is accepted and 2147483648 is not, while the
  // negative range reaches one further. "$100000000" needs 33 bits and is refused. The sign comes
  // before the prefix, as in "-$10", and a sign or prefix without digits is no number.
  const std::pair<std::u16string, std::optional<int>> cases[] = {
      {u"5", 5},
      {u"0", 0},
      {u"-3", -3},
      {u"+7", 7},
      {u"007", 7},
      {u"0x1F", 31},
      {u"0X1f", 31},
      {u"$10", 16},
      {u"-$10", -16},
      {u"$FFFFFFFF", -1},
      {u"2147483647", INT_MAX},
      {u"-2147483648", INT_MIN},
      {u"2147483648", std::nullopt},
      {u"$100000000", std::nullopt},
      {u"", std::nullopt},
      {u"abc", std::nullopt},
      {u"12abc", std::nullopt},
      {u"1 2", std::nullopt},
      {u"1.5", std::nullopt},
      {u"0x", std::nullopt},
      {u"$", std::nullopt},
      {u"-", std::nullopt},
      {u"0xG", std::nullopt},
      {u"１２", std::nullopt},  // full-width digits
      {u"true", std::nullopt},
  };
  for (const auto& [text, value] : cases) {
    // The narrowed copy only labels a failure, so it does not matter that full-width digits are
    // lost in it.
    EXPECT_EQ(ParseProfileInteger(text), value) << std::string(text.begin(), text.end());
  }
}

TEST(ProfileFile, AMissingFileGivesDefaultsAndIsNotCreatedByReading) {
  TempDir dir;
  ProfileFile ini(dir / "Config.ini");
  // The default comes back exactly as given, brackets included, since it never passes through the
  // line rules.
  EXPECT_EQ(ini.ReadString(u"HotKey", u"Name", u"[Shift]"), u"[Shift]");
  EXPECT_EQ(ini.ReadInteger(u"HotKey", u"Value", 16), 16);
  EXPECT_TRUE(ini.ReadBool(u"IsRubiColor", u"Value", true));
  EXPECT_FALSE(fs::exists(dir / "Config.ini"));
}

TEST(ProfileFile, TheFirstWriteCreatesTheFileWithThatOneSection) {
  TempDir dir;
  ProfileFile ini(dir / "Config.ini");
  // With no file there are no lines, so the write appends a header and one entry and nothing else.
  ini.WriteBool(u"StartRubi", u"Value", true);
  EXPECT_EQ(ReadBytes(dir / "Config.ini"), "[StartRubi]\r\nValue=1\r\n");
  ini.WriteInteger(u"ExceptRubi", u"Value", 3);
  ini.WriteString(u"HotKey", u"Name", u"[変換]");
  // New sections follow each other without a blank line, unlike the output of MemIniFile. The key
  // name that is not ASCII only in its value shows that a new file is stored as UTF-8 without a
  // mark.
  EXPECT_EQ(ReadBytes(dir / "Config.ini"),
            Utf8(u8"[StartRubi]\r\nValue=1\r\n[ExceptRubi]\r\nValue=3\r\n[HotKey]\r\nName=[変換]\r\n"));
  EXPECT_EQ(ini.ReadString(u"HotKey", u"Name", u""), u"[変換]");
  EXPECT_EQ(ini.ReadInteger(u"ExceptRubi", u"Value", 0), 3);
}

TEST(ProfileFile, ReadsIntegersBooleansAndTextAsWritten) {
  TempDir dir;
  // The spaces around 42 are dropped, while the two spaces inside "a  b" stay. The value of Half
  // opens a quote without closing it, so the quote is kept as text.
  WriteBytes(dir / "Config.ini",
             "[Numbers]\r\nDec= 42 \r\nHex=0x1F\r\nDollar=$10\r\nNeg=-2\r\nBad=12abc\r\n"
             "Empty=\r\nWord=yes\r\n"
             "[Flags]\r\nZero=0\r\nOne=1\r\nTwo=2\r\nWord=yes\r\n"
             "[Text]\r\nQuoted=\"[Shift]\"\r\nSingle='a b'\r\nHalf=\"abc\r\nPlain=  a  b  \r\n");
  ProfileFile ini(dir / "Config.ini");
  // The value 99 is the default, so it marks the entries that are no number. "12abc" must not be
  // read as 12.
  const std::pair<std::u16string, int> integers[] = {
      {u"Dec", 42}, {u"Hex", 31}, {u"Dollar", 16}, {u"Neg", -2},
      {u"Bad", 99}, {u"Empty", 99}, {u"Word", 99}, {u"Missing", 99},
  };
  for (const auto& [key, value] : integers)
    EXPECT_EQ(ini.ReadInteger(u"Numbers", key, 99), value) << std::string(key.begin(), key.end());
  const std::pair<std::u16string, bool> flags[] = {
      {u"Zero", false}, {u"One", true}, {u"Two", true}, {u"Word", false}, {u"Missing", false}};
  for (const auto& [key, value] : flags)
    EXPECT_EQ(ini.ReadBool(u"Flags", key, false), value) << std::string(key.begin(), key.end());
  // The same entry gave false with a false default above. Giving true here proves that "yes" is
  // ignored and not taken for false.
  EXPECT_TRUE(ini.ReadBool(u"Flags", u"Word", true));
  const std::pair<std::u16string, std::u16string> texts[] = {
      {u"Quoted", u"[Shift]"}, {u"Single", u"a b"}, {u"Half", u"\"abc"}, {u"Plain", u"a  b"}};
  for (const auto& [key, value] : texts) EXPECT_EQ(ini.ReadString(u"Text", key, u"-"), value);
}

TEST(ProfileFile, FindsSectionsAndKeysInAnyCaseAndWritesThemInPlace) {
  TempDir dir;
  WriteBytes(dir / "Config.ini", "[startrubi]\r\nvalue=0\r\n");
  ProfileFile ini(dir / "Config.ini");
  EXPECT_FALSE(ini.ReadBool(u"StartRubi", u"Value", true));
  // The file's own spelling of section and key survives a write in other letter case, because the
  // line is rebuilt from the name found there. MemIniFile takes the new spelling of the key
  // instead.
  ini.WriteBool(u"STARTRUBI", u"VALUE", true);
  EXPECT_EQ(ReadBytes(dir / "Config.ini"), "[startrubi]\r\nvalue=1\r\n");
}

TEST(ProfileFile, AWriteChangesOnlyItsOwnLine) {
  // The text gathers what a rewrite from parsed entries would lose: a comment, odd spacing, blank
  // separators, a line without "=" and a repeated key.
  const std::string original =
      "; settings\r\n"
      "\r\n"
      "[StartRubi]\r\n"
      "  Value = 0   ; odd spacing\r\n"
      "Other=keep me\r\n"
      "\r\n"
      "[RubiColor]\r\n"
      "Value=2\r\n"
      "\r\n"
      "junk line without equals\r\n"
      "[HotKey]\r\n"
      "Name=[Shift]\r\n"
      "Name=second\r\n";
  struct Case {
    const char* name;
    std::u16string section, key, value;
    std::string expected;
  };
  // In the case of the key with spaces around it, the note after the value disappears too, because
  // a ";" later in a line does not start a comment and "0   ; odd spacing" is the whole old value.
  const Case cases[] = {
      {"an existing key", u"RubiColor", u"Value", u"3",
       "; settings\r\n\r\n[StartRubi]\r\n  Value = 0   ; odd spacing\r\nOther=keep me\r\n\r\n"
       "[RubiColor]\r\nValue=3\r\n\r\njunk line without equals\r\n[HotKey]\r\nName=[Shift]\r\n"
       "Name=second\r\n"},
      {"the first of two equal keys", u"HotKey", u"name", u"[Ctrl]",
       "; settings\r\n\r\n[StartRubi]\r\n  Value = 0   ; odd spacing\r\nOther=keep me\r\n\r\n"
       "[RubiColor]\r\nValue=2\r\n\r\njunk line without equals\r\n[HotKey]\r\nName=[Ctrl]\r\n"
       "Name=second\r\n"},
      {"a key with spaces around it", u"StartRubi", u"Value", u"1",
       "; settings\r\n\r\n[StartRubi]\r\nValue=1\r\nOther=keep me\r\n\r\n"
       "[RubiColor]\r\nValue=2\r\n\r\njunk line without equals\r\n[HotKey]\r\nName=[Shift]\r\n"
       "Name=second\r\n"},
      {"a new key goes after the section's last line", u"StartRubi", u"Extra", u"x",
       "; settings\r\n\r\n[StartRubi]\r\n  Value = 0   ; odd spacing\r\nOther=keep me\r\n"
       "Extra=x\r\n\r\n[RubiColor]\r\nValue=2\r\n\r\njunk line without equals\r\n[HotKey]\r\n"
       "Name=[Shift]\r\nName=second\r\n"},
      {"a new section goes at the end", u"KanjiMark", u"Value", u"2",
       original + "[KanjiMark]\r\nValue=2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir / "Config.ini", original);
    ProfileFile ini(dir / "Config.ini");
    ini.WriteString(c.section, c.key, c.value);
    EXPECT_EQ(ReadBytes(dir / "Config.ini"), c.expected);
    // Reading back confirms that the changed line is also the one a look-up finds, which matters
    // where the key occurs twice.
    EXPECT_EQ(ini.ReadString(c.section, c.key, u"-"), c.value);
  }
}

TEST(ProfileFile, OnlyTheFirstSectionOfANameCounts) {
  TempDir dir;
  // The second header is not merged with the first, so its Name stays invisible and the default is
  // returned. MemIniFile would join the two sections and find it.
  WriteBytes(dir / "Config.ini", "[HotKey]\r\nValue=17\r\n[HotKey]\r\nName=[Ctrl]\r\n");
  ProfileFile ini(dir / "Config.ini");
  EXPECT_EQ(ini.ReadInteger(u"HotKey", u"Value", 16), 17);
  EXPECT_EQ(ini.ReadString(u"HotKey", u"Name", u"[Shift]"), u"[Shift]");
  // Since the first section has no Name, the write adds one there and leaves the second section's
  // entry alone.
  ini.WriteString(u"HotKey", u"Name", u"[Alt]");
  EXPECT_EQ(ReadBytes(dir / "Config.ini"),
            "[HotKey]\r\nValue=17\r\nName=[Alt]\r\n[HotKey]\r\nName=[Ctrl]\r\n");
}

TEST(ProfileFile, KeepsTheEncodingAndLineEndsOfAnExistingFile) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;  // after writing HotKey/Name = "[変換]"
  };
  // The marked UTF-8 case uses LF alone to show that line ends are kept along with the encoding.
  // The Shift_JIS case needs its Japanese comment line: a file of pure ASCII without a mark would
  // be recognised as UTF-8.
  const Case cases[] = {
      {"utf-16le with mark",
       std::string(test::kMarkUtf16LE) + Utf16LE(u"[HotKey]\r\nName=[Shift]\r\n"),
       std::string(test::kMarkUtf16LE) + Utf16LE(u"[HotKey]\r\nName=[変換]\r\n")},
      {"utf-16be with mark",
       std::string(test::kMarkUtf16BE) + Utf16BE(u"[HotKey]\r\nName=[Shift]\r\n"),
       std::string(test::kMarkUtf16BE) + Utf16BE(u"[HotKey]\r\nName=[変換]\r\n")},
      {"utf-8 with mark and LF", std::string(test::kMarkUtf8) + "[HotKey]\nName=[Shift]\n",
       std::string(test::kMarkUtf8) + Utf8(u8"[HotKey]\nName=[変換]\n")},
      {"shift_jis stays shift_jis", "; \x90\xdd\x92\xe8\r\n[HotKey]\r\nName=[Shift]\r\n",
       "; \x90\xdd\x92\xe8\r\n[HotKey]\r\nName=[\x95\xcf\x8a\xb7]\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir / "Config.ini", c.before);
    ProfileFile ini(dir / "Config.ini");
    ini.WriteString(u"HotKey", u"Name", u"[変換]");
    EXPECT_EQ(ReadBytes(dir / "Config.ini"), c.after);
    EXPECT_EQ(ini.ReadString(u"HotKey", u"Name", u""), u"[変換]");
  }
}

TEST(ProfileFile, AShiftJisFileTurnsUtf8WhenItMustHoldMore) {
  TempDir dir;
  WriteBytes(dir / "Config.ini", "; \x90\xdd\x92\xe8\r\n[HotKey]\r\nName=[Shift]\r\n");
  ProfileFile ini(dir / "Config.ini");
  ini.WriteString(u"HotKey", u"Name", u"[𠮷]");
  // The whole file is converted, so the comment line changes its bytes but not its text. No mark
  // is added, and the next read recognises the file as UTF-8 because its bytes are valid.
  EXPECT_EQ(ReadBytes(dir / "Config.ini"), Utf8(u8"; 設定\r\n[HotKey]\r\nName=[𠮷]\r\n"));
  EXPECT_EQ(ini.ReadString(u"HotKey", u"Name", u""), u"[𠮷]");
}

TEST(ProfileFile, RefusedWritesRaiseTheErrorNamingTheFile) {
  struct Case {
    const char* name;
    // Creates the obstacle inside the given directory and returns the path the write will then
    // try.
    std::function<fs::path(const TempDir&)> arrange;
  };
  const Case cases[] = {
      {"the data folder is a file",
       [](const TempDir& d) {
         // An ordinary file stands where a directory is needed, so nothing can be created beneath
         // it.
         WriteBytes(d / "Kanasoe", "x");
         return d / "Kanasoe" / "Config.ini";
       }},
      {"the data folder is missing", [](const TempDir& d) { return d / "gone" / "Config.ini"; }},
      {"a folder in place of the file",
       [](const TempDir& d) {
         // The path exists but cannot be read as a file. WriteString meets this while loading the
         // old content and reports it as a FileWriteError, so callers handle a single error type.
         fs::create_directory(d / "Config.ini");
         return d / "Config.ini";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::path file = c.arrange(dir);
    ProfileFile ini(file);
    try {
      ini.WriteInteger(u"RubiColor", u"Value", 2);
      ADD_FAILURE() << "no error";
    } catch (const FileWriteError& error) {
      EXPECT_EQ(error.File(), file);
      EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
    }
    // The same obstacle does not make a read fail; it only yields the default.
    EXPECT_EQ(ini.ReadInteger(u"RubiColor", u"Value", 0), 0);
  }
}

TEST(ProfileFile, AnInterruptedWriteLeavesTheOldFile) {
  TempDir dir;
  const std::string original = "[HotKey]\r\nValue=16\r\nName=[Shift]\r\n";
  WriteBytes(dir / "Config.ini", original);
  ProfileFile ini(dir / "Config.ini");
  // The value alone takes 2000 bytes in UTF-8 against a limit of 512. The limit object lives in
  // the inner block, so it is gone when the file is checked below.
  EXPECT_THROW(
      {
        test::FileSizeLimit limit(512);
        ini.WriteString(u"HotKey", u"Name", std::u16string(2000, u'x'));
      },
      FileWriteError);
  EXPECT_EQ(ReadBytes(dir / "Config.ini"), original);
  // Nothing may be left beside the original, such as a partly written temporary file.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"Config.ini"});
}

TEST(ProfileFile, RefusesTextThatWouldBreakTheLine) {
  TempDir dir;
  ProfileFile ini(dir / "Config.ini");
  // Stored as it is, this value would be split at the next read and its second half would open a
  // section named Other.
  EXPECT_THROW(ini.WriteString(u"HotKey", u"Name", u"a\r\n[Other]"), std::invalid_argument);
  // A single LF is enough to be refused, and section names are held to the same rule as values.
  EXPECT_THROW(ini.WriteString(u"Hot\nKey", u"Name", u"a"), std::invalid_argument);
  // The arguments are checked before the file is touched, so not even an empty file may appear.
  EXPECT_FALSE(fs::exists(dir / "Config.ini"));
}

}  // namespace
}  // namespace kanasoe
