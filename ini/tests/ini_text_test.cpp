/*
 * Checks the text functions on strings in memory, without touching the disk. The decoding and
 * encoding tests fix how a mark or the bytes select an encoding and what is written for each one.
 * The remaining tests fix the trimming, name matching and line splitting rules that both kinds of
 * initialisation file build on.
 */
#include "ini/ini_text.h"

#include <gtest/gtest.h>

#include "base/tests/test_files.h"

namespace kanasoe {
namespace {

using test::Utf16BE;
using test::Utf16LE;
using test::Utf8;

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u16string text;
  IniEncoding encoding;
};

TEST(DecodeIniBytes, TakesTheEncodingFromTheMarkOrTheBytes) {
  // The character 𠮷 takes a surrogate pair in UTF-16, so the marked cases cover more than single
  // code units. The Shift_JIS bytes start with 8A, which cannot begin a UTF-8 sequence. A mark
  // alone still decides the encoding although no text follows.
  const DecodeCase cases[] = {
      {"utf8 mark", std::string(test::kMarkUtf8) + Utf8(u8"家=家<うち>"), u"家=家<うち>",
       IniEncoding::Utf8Bom},
      {"utf16le mark", std::string(test::kMarkUtf16LE) + Utf16LE(u"家=𠮷"), u"家=𠮷",
       IniEncoding::Utf16LE},
      {"utf16be mark", std::string(test::kMarkUtf16BE) + Utf16BE(u"家=𠮷"), u"家=𠮷",
       IniEncoding::Utf16BE},
      {"utf8 without mark", Utf8(u8"漢字=漢字<かんじ>"), u"漢字=漢字<かんじ>", IniEncoding::Utf8},
      {"shift_jis without mark", "\x8a\xbf\x8e\x9a=\x8a\xbf\x8e\x9a<\x82\xa9\x82\xf1\x82\xb6>",
       u"漢字=漢字<かんじ>", IniEncoding::ShiftJis},
      {"ascii", "[a]\r\nb=c", u"[a]\r\nb=c", IniEncoding::Utf8},
      {"empty", "", u"", IniEncoding::Utf8},
      {"only a mark", std::string(test::kMarkUtf16LE), u"", IniEncoding::Utf16LE},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    IniText decoded = DecodeIniBytes(c.bytes);
    EXPECT_EQ(decoded.Text, c.text);
    EXPECT_EQ(decoded.Encoding, c.encoding);
  }
}

// The explicit length 3 is needed because the literal holds a zero byte; without it the string
// would end after "a".
TEST(DecodeIniBytes, DamagedBytesBecomeReplacementCharacters) {
  // A lone trailing byte of UTF-16 and a broken UTF-8 sequence after a mark.
  EXPECT_EQ(DecodeIniBytes(std::string(test::kMarkUtf16LE) + std::string("a\0b", 3)).Text,
            u"a\uFFFD");
  EXPECT_EQ(DecodeIniBytes(std::string(test::kMarkUtf8) + "a\xFF").Text, u"a\uFFFD");
}

TEST(EncodeIniText, WritesEachEncodingWithItsMark) {
  EXPECT_EQ(*EncodeIniText(u"a家", IniEncoding::Utf16LE), "\xFF\xFE" + Utf16LE(u"a家"));
  EXPECT_EQ(*EncodeIniText(u"a家", IniEncoding::Utf16BE), "\xFE\xFF" + Utf16BE(u"a家"));
  EXPECT_EQ(*EncodeIniText(u"a家", IniEncoding::Utf8Bom), "\xEF\xBB\xBF" + Utf8(u8"a家"));
  EXPECT_EQ(*EncodeIniText(u"a家", IniEncoding::Utf8), Utf8(u8"a家"));
  EXPECT_EQ(*EncodeIniText(u"a家", IniEncoding::ShiftJis), "a\x89\xc6");
  // This character does not exist in code page 932, so there must be no value at all rather than a
  // substitute.
  EXPECT_FALSE(EncodeIniText(u"𠮷", IniEncoding::ShiftJis).has_value());
}

TEST(TrimIni, DropsSpacesAndControlsButKeepsIdeographicSpace) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u" \t\x01word\x1f \r", u"word"},
      {u"\u3000word\u3000", u"\u3000word\u3000"},
      {u" a b ", u"a b"},
      {u" \t ", u""},
      {u"", u""},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(TrimIni(text), trimmed);
}

TEST(SameIniName, IgnoresLetterCaseOnly) {
  struct Case {
    std::u16string a, b;
    bool same;
  };
  // Hiragana and katakana spellings of the same sounds remain different names, since only letter
  // case is folded.
  const Case cases[] = {
      {u"RubiDic", u"rubidic", true}, {u"RUBIDIC", u"RubiDic", true},
      {u"Ａｂｃ", u"ａＢＣ", true},   {u"abc", u"abcd", false},
      {u"かな", u"カナ", false},      {u"家", u"家", true},
      {u"", u"", true},               {u"𠮷", u"𠮷", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameIniName(c.a, c.b), c.same);
    // The folded forms have to agree with SameIniName in both directions, or a hashed look-up
    // would find other names than a scan.
    EXPECT_EQ(FoldIniName(c.a) == FoldIniName(c.b), c.same);
  }
}

TEST(SplitIniLines, SplitsAtEveryKindOfLineBreak) {
  using Lines = std::vector<std::u16string>;
  // In "a\r\n\r\n" the first break ends "a" and the second ends an empty line, so two lines come
  // back, not three.
  const std::pair<std::u16string, Lines> cases[] = {
      {u"a\r\nb\rc\nd", {u"a", u"b", u"c", u"d"}},
      {u"a\r\n", {u"a"}},
      {u"a\r\n\r\n", {u"a", u""}},
      {u"\n\n", {u"", u""}},
      {u"", {}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(SplitIniLines(text), lines);
  // Position decides, not frequency, and a CR directly followed by LF counts as one break.
  EXPECT_EQ(FirstLineBreak(u"a\nb\r\n"), u"\n");
  EXPECT_EQ(FirstLineBreak(u"a\r\nb\n"), u"\r\n");
  EXPECT_EQ(FirstLineBreak(u"a\rb"), u"\r");
  EXPECT_EQ(FirstLineBreak(u"ab"), u"\r\n");
}

}  // namespace
}  // namespace kanasoe
