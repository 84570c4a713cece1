/*
 * Exercises the in-memory document from both ends: text and files going in through FromText and
 * Load, and text, bytes and files coming out through ToText, ToBytes and Save. Lookups condenses a
 * section into pairs, so a reading test can compare the whole section at once. Tests that need a
 * file create a TempDir of their own, and the last one restricts the file size to make a save
 * fail.
 */
#include "ini/mem_ini_file.h"

#include <gtest/gtest.h>

#include "base/file_access.h"
#include "base/tests/test_files.h"

namespace kanasoe {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::Utf16BE;
using test::Utf16LE;
using test::Utf8;
using test::WriteBytes;

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

// The keys of a section with the value a look-up by each finds.
Pairs Lookups(const MemIniFile& ini, std::u16string_view section) {
  // Values are fetched by key and not taken from the entries, so a repeated key shows its first
  // value each time: the lines a=1 and a=3 give (a, 1) twice.
  Pairs pairs;
  for (const std::u16string& key : ini.ReadSection(section))
    pairs.emplace_back(key, ini.ReadString(section, key, u"<none>"));
  return pairs;
}

TEST(MemIniFile, ReadsHandMadeFilesInEveryEncoding) {
  // One expected result serves all the encodings, since nothing of the storage form may show in
  // the parsed document.
  const Pairs expected = {{u"家", u"家<うち>"}, {u"へ行った", u"へ行<い>った"}};
  const std::u16string text = u"[RubiDic]\r\n家=家<うち>\r\nへ行った=へ行<い>った\r\n";
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The cases also vary the line ends: the unmarked UTF-8 file uses LF alone, and the marked one
  // has no break after its last line, which must still be read.
  const Case cases[] = {
      {"shift_jis, no mark",
       "[RubiDic]\r\n\x89\xc6=\x89\xc6<\x82\xa4\x82\xbf>\r\n"
       "\x82\xd6\x8d\x73\x82\xc1\x82\xbd=\x82\xd6\x8d\x73<\x82\xa2>\x82\xc1\x82\xbd\r\n"},
      {"utf-8, no mark", Utf8(u8"[RubiDic]\n家=家<うち>\nへ行った=へ行<い>った\n")},
      {"utf-8 with mark", std::string(test::kMarkUtf8) + Utf8(u8"[RubiDic]\r\n家=家<うち>\r\n"
                                                            u8"へ行った=へ行<い>った")},
      {"utf-16le", std::string(test::kMarkUtf16LE) + Utf16LE(text)},
      {"utf-16be", std::string(test::kMarkUtf16BE) + Utf16BE(text)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir / "Dictionary.ini", c.bytes);
    EXPECT_EQ(Lookups(MemIniFile::Load(dir / "Dictionary.ini"), u"RubiDic"), expected);
  }
}

TEST(MemIniFile, FollowsTheReadingRules) {
  struct Case {
    const char* name;
    std::u16string text;
    Pairs expected;  // section "RubiDic"
  };
  // Two cases need a closer look. "=x" is kept as an entry with an empty key. In the section given
  // twice, the entries a=1, b=2 and a=3 are gathered under the first header, and the second "a"
  // still looks up as 1.
  const Case cases[] = {
      {"spaces and controls around words, values and '=' go",
       u"  [RubiDic]\t\r\n \t家 \x01= \t家<うち>\x1f \r\n", {{u"家", u"家<うち>"}}},
      {"ideographic spaces stay", u"[RubiDic]\r\n\u3000家\u3000=\u3000家<うち>\u3000\r\n",
       {{u"\u3000家\u3000", u"\u3000家<うち>\u3000"}}},
      {"the first of two equal keys wins, both are listed",
       u"[RubiDic]\r\n家=家<うち>\r\n家=家<いえ>\r\n", {{u"家", u"家<うち>"}, {u"家", u"家<うち>"}}},
      {"keys differing in case are one key",
       u"[RubiDic]\r\nabc=1\r\nABC=2\r\n", {{u"abc", u"1"}, {u"ABC", u"1"}}},
      {"section header in other letter case", u"[rubidic]\r\nabc=1\r\n", {{u"abc", u"1"}}},
      {"spaces inside the header brackets", u"[ RUBIDIC ]\r\nabc=1\r\n", {{u"abc", u"1"}}},
      {"comment lines and blank lines are skipped",
       u"[RubiDic]\r\n;家=家<うち>\r\n  ; note\r\n\r\n\t\r\nabc=1\r\n", {{u"abc", u"1"}}},
      {"split at the first '='", u"[RubiDic]\r\na=b=c\r\n=x\r\n", {{u"a", u"b=c"}, {u"", u"x"}}},
      {"lines before the first section belong nowhere", u"abc=1\r\n[RubiDic]\r\nxyz=2\r\n",
       {{u"xyz", u"2"}}},
      {"lines without '=' carry nothing", u"[RubiDic]\r\njust a word\r\nabc=1\r\n",
       {{u"abc", u"1"}}},
      {"other sections stay apart", u"[Other]\r\na=1\r\n[RubiDic]\r\nb=2\r\n[More]\r\nc=3\r\n",
       {{u"b", u"2"}}},
      {"a section given twice is read as one",
       u"[RubiDic]\r\na=1\r\n[Other]\r\nx=0\r\n[rubidic]\r\nb=2\r\na=3\r\n",
       {{u"a", u"1"}, {u"b", u"2"}, {u"a", u"1"}}},
      {"CR alone and LF alone end lines", u"[RubiDic]\ra=1\nb=2\r\n", {{u"a", u"1"}, {u"b", u"2"}}},
      {"an empty value", u"[RubiDic]\r\na=\r\n", {{u"a", u""}}},
      {"no section", u"a=1\r\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lookups(MemIniFile::FromText(c.text), u"RubiDic"), c.expected);
  }
}

TEST(MemIniFile, LooksUpSectionsAndKeysInAnyCase) {
  MemIniFile ini = MemIniFile::FromText(u"[RubiDic]\r\nKey=1\r\n");
  EXPECT_TRUE(ini.SectionExists(u"RUBIDIC"));
  // A name has to match in full; the beginning of an existing name is not enough.
  EXPECT_FALSE(ini.SectionExists(u"Rubi"));
  EXPECT_EQ(ini.ReadString(u"rubidic", u"KEY", u"d"), u"1");
  // A missing key and a missing section are not told apart: both give the default.
  EXPECT_EQ(ini.ReadString(u"rubidic", u"missing", u"d"), u"d");
  EXPECT_EQ(ini.ReadString(u"missing", u"Key", u"d"), u"d");
}

TEST(MemIniFile, WritesUtf16WithMarkAndCrLfAfterEveryLine) {
  MemIniFile ini;
  // The keys are written in this order to show that output follows the order of insertion and is
  // not sorted.
  ini.WriteString(u"RubiDic", u"へ行った", u"へ行<い>った");
  ini.WriteString(u"RubiDic", u"家", u"家<うち>");
  // Of the two breaks at the end, the first closes the last entry and the second is the empty line
  // that follows each section.
  const std::string expected =
      "\xFF\xFE" + Utf16LE(u"[RubiDic]\r\nへ行った=へ行<い>った\r\n家=家<うち>\r\n\r\n");
  EXPECT_EQ(ini.ToBytes(), expected);

  TempDir dir;
  ini.Save(dir / "Dictionary.ini");
  EXPECT_EQ(test::ReadBytes(dir / "Dictionary.ini"), expected);
  EXPECT_EQ(Lookups(MemIniFile::Load(dir / "Dictionary.ini"), u"RubiDic"),
            (Pairs{{u"へ行った", u"へ行<い>った"}, {u"家", u"家<うち>"}}));
}

TEST(MemIniFile, WritingAKeyAgainReplacesItsLineInPlace) {
  MemIniFile ini;
  ini.WriteString(u"RubiDic", u"abc", u"1");
  ini.WriteString(u"RubiDic", u"x", u"2");
  // The section keeps the spelling it was created with, while the key takes the new one and stays
  // ahead of "x".
  ini.WriteString(u"rubidic", u"ABC", u"3");
  ini.WriteString(u"Other", u"k", u"v");
  EXPECT_EQ(ini.ToText(), u"[RubiDic]\r\nABC=3\r\nx=2\r\n\r\n[Other]\r\nk=v\r\n\r\n");
}

TEST(MemIniFile, MissingAndUnreadableFiles) {
  TempDir dir;
  EXPECT_TRUE(MemIniFile::Load(dir / "missing.ini").Sections().empty());
  // A directory exists but cannot be read as a file, so it must raise an error and not pass for an
  // empty document.
  EXPECT_THROW(MemIniFile::Load(dir.Path()), FileReadError);
}

TEST(MemIniFile, AFailedSaveKeepsTheOldFileAndNamesTheFile) {
  TempDir dir;
  fs::path file = dir / "Dictionary.ini";
  const std::string oldBytes = "\xFF\xFE" + Utf16LE(u"[RubiDic]\r\na=1\r\n\r\n");
  WriteBytes(file, oldBytes);
  MemIniFile ini;
  // In UTF-16 these 8000 characters take 16000 bytes, far above the 1024 given to the limit below.
  ini.WriteString(u"RubiDic", u"a", std::u16string(8000, u'x'));
  try {
    // The limit object is declared inside the try block, so it is destroyed before the handler
    // runs and before the file is read back.
    test::FileSizeLimit limit(1024);
    ini.Save(file);
    // Reached only when Save returns normally, which would otherwise let the test pass without
    // checking anything.
    ADD_FAILURE() << "no error";
  } catch (const FileWriteError& error) {
    EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
  }
  EXPECT_EQ(test::ReadBytes(file), oldBytes);
  // The directory must hold the old file alone, so a failed save may not leave a temporary file
  // behind.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"Dictionary.ini"});
}

}  // namespace
}  // namespace kanasoe
