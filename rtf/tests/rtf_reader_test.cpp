/*
 * Feeds small RTF strings to the reader and checks what comes out. Most cases are rows of a table:
 * ReaderText reads the RTF, flattens the document with PlainText and compares the text, so those
 * rows see characters and paragraph breaks but no formats. The separate Reader tests look at runs
 * and their formats, or at extreme nesting. LooksLike checks the test that recognises RTF by its
 * first bytes.
 */
#include "rtf/rtf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kanasoe::rtf {
namespace {

// Paragraphs joined by '\n': what the reader made of the text.
std::u16string TextOf(std::string_view rtf) { return PlainText(ReadRtf(rtf)); }

struct TextCase {
  // Labels the row in gtest's output; it takes no part in the comparison.
  const char* name;
  std::string rtf;
  std::u16string text;
};

// gtest finds this by argument lookup, so it has to stay in the namespace of TextCase. It prints
// the name in place of the raw RTF.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ReaderText : public testing::TestWithParam<TextCase> {};

TEST_P(ReaderText, GivesTheText) { EXPECT_EQ(TextOf(GetParam().rtf), GetParam().text); }

// Fonts used by the cases below: f0 Latin, f1 Japanese, f2 Cyrillic by \cpg.
const std::string kFonts =
    R"({\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fmodern\fcharset128 MS Gothic;}{\f2\fnil\cpg1251 X;}})";

// The font's code page wins over the document's: with \ansicpg1252, \f1 (charset 128) reads
// \'82\'a0 as あ, and \f0 then reads \'e9 as é. In the opposite case \'93 must be a quote of
// windows-1252; under 932 it would be a lead byte and take the x with it. Code pages 0 and 1200
// can't decode single bytes here and fall back to windows-1252.
INSTANTIATE_TEST_SUITE_P(
    CodePages, ReaderText,
    testing::Values(
        TextCase{"AnsiCodePage932", R"({\rtf1\ansi\ansicpg932 \'82\'a0})", u"あ"},
        TextCase{"JapaneseFontUnderLatinDocument",
                 R"({\rtf1\ansi\ansicpg1252)" + kFonts + R"(\f1 \'82\'a0\f0 \'e9})", u"あé"},
        TextCase{"FontCodePageOverridesCharset", R"({\rtf1\ansi)" + kFonts + R"(\f2 \'c0})", u"А"},
        TextCase{"LatinFontUnderJapaneseDocument",
                 R"({\rtf1\ansi\ansicpg932)" + kFonts + R"(\f0 \'93x\'94})", u"“x”"},
        TextCase{"MacRoman", R"({\rtf1\mac\ansicpg10000 \'8e})", u"é"},
        TextCase{"MacJapaneseReadAsShiftJis", R"({\rtf1\mac\ansicpg10001 \'82\'a0})", u"あ"},
        TextCase{"SimplifiedChinese", R"({\rtf1\ansi\ansicpg936 \'c4\'e3})", u"你"},
        TextCase{"Korean", R"({\rtf1\ansi\ansicpg949 \'c7\'d1})", u"한"},
        TextCase{"TraditionalChinese", R"({\rtf1\ansi\ansicpg950 \'a4\'a4})", u"中"},
        TextCase{"CharsetMacJapanese",
                 R"({\rtf1\mac{\fonttbl{\f0\fcharset78 Osaka;}}\f0 \'82\'a0})", u"あ"},
        TextCase{"InvalidCodePageIsWindows1252", R"({\rtf1\ansi\ansicpg0 \'e9})", u"é"},
        TextCase{"Utf16CodePageIsWindows1252", R"({\rtf1\ansi\ansicpg1200 \'e9})", u"é"},
        TextCase{"FontNameInShiftJis",
                 R"({\rtf1{\fonttbl{\f0\fcharset128 \'82\'6c\'82\'72;}}\f0 x})", u"x"}));

// The two bytes of a pair may come in different forms: \'81 and a raw f (0x66) make ’. After a raw
// lead byte 0x83, 0x5C and 0x7D are trail bytes, not a backslash and a closing brace, so only the
// last brace ends the group. A lead byte cut off by \par or the end of input becomes U+FFFD, and
// the \'a0 left behind by \par becomes another.
INSTANTIATE_TEST_SUITE_P(
    DoubleBytePairs, ReaderText,
    testing::Values(
        TextCase{"EscapedLeadRawTrail", R"({\rtf1\ansi\ansicpg932 \'81f})", u"’"},
        // Raw Shift_JIS whose trail bytes are '\' and '}' (ソ and マ).
        TextCase{"RawTrailBytesThatLookLikeSyntax",
                 "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 X;}}\\f0 \x83\\\x83}}", u"ソマ"},
        TextCase{"TruncatedPairAtEnd", R"({\rtf1\ansi\ansicpg932 a\'82)", u"a\uFFFD"},
        TextCase{"PairBrokenByParagraph", R"({\rtf1\ansi\ansicpg932 \'82\par\'a0})",
                 u"\uFFFD\n\uFFFD"}));

INSTANTIATE_TEST_SUITE_P(
    Unicode, ReaderText,
    testing::Values(
        TextCase{"FallbackSkipped", R"({\rtf1\uc1\u12354?x})", u"あx"},
        TextCase{"TwoByteFallback", R"({\rtf1\uc2\u12354\'82\'a0x})", u"あx"},
        TextCase{"NoFallback", R"({\rtf1\uc0\u12354 x})", u"あx"},
        TextCase{"DefaultSkipIsOne", R"({\rtf1\u12354?x})", u"あx"},
        TextCase{"ControlWordCountsAsOneFallback", R"({\rtf1\uc1\u12354\tab x})", u"あx"},
        TextCase{"SkipEndsAtGroupEnd", R"({\rtf1{\uc2\u12354}ab})", u"あab"},
        TextCase{"SkipCountBelongsToGroup", R"({\rtf1{\uc2 }\u12354?x})", u"あx"},
        TextCase{"NegativeSurrogatePair", R"({\rtf1\u-10179?\u-9047?})", u"\U0001F4A9"},
        TextCase{"UnsignedSurrogatePair", R"({\rtf1\u55357?\u56489?})", u"\U0001F4A9"},
        TextCase{"LoneSurrogateReplaced", R"({\rtf1 a\u-10179?b})", u"a\uFFFDb"},
        TextCase{"UprTakesTheUnicodeHalf",
                 R"({\rtf1\ansi\ansicpg932{\upr{\'82\'a0}{\*\ud{\u12354?}}}})", u"あ"},
        TextCase{"ControlCharactersDropped", R"({\rtf1 a\u7?\u0?b})", u"ab"}));

// \* drops an unknown group only right after the opening brace; after \i it is ignored and the
// text stays. \bin counts raw bytes after its delimiter space: in ObjectWithBinaryData the six
// bytes }}{{\} are data, and the next two braces close the groups. A length past the end consumes
// the rest, and a negative one consumes nothing. \chftn yields the 1 in a1b, while the note's own
// text is left out.
INSTANTIATE_TEST_SUITE_P(
    Destinations, ReaderText,
    testing::Values(
        TextCase{"Tables", R"({\rtf1{\fonttbl{\f0 F;}}{\colortbl;\red1\green2\blue3;}a})", u"a"},
        TextCase{"StylesheetInfoPicture",
                 R"({\rtf1{\stylesheet{\s1 Normal;}}{\info{\title T}}{\pict 0a0b}a})", u"a"},
        TextCase{"HeadersFootersFootnotes",
                 R"({\rtf1{\header H}{\footerr F}a\chftn{\footnote\chftn N}b})", u"a1b"},
        TextCase{"FieldKeepsResult",
                 R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", u"link"},
        TextCase{"UnknownStarredDestination", R"({\rtf1{\*\madeup text}a})", u"a"},
        TextCase{"StarOutsideGroupStartIgnored", R"({\rtf1{\i\*\cs7 kept}})", u"kept"},
        TextCase{"NestedTableFallback", R"({\rtf1 a{\nonesttables old}b})", u"ab"},
        TextCase{"ObjectWithBinaryData",
                 "{\\rtf1 a{\\object{\\*\\objdata\\bin6 }}{{\\}}}b}", u"ab"},
        TextCase{"BinaryInText", R"({\rtf1 a\bin3 xyzb})", u"ab"},
        TextCase{"BinaryLengthPastTheEnd", R"({\rtf1 a\bin99999999999 xyz})", u"a"},
        TextCase{"NegativeBinaryLength", R"({\rtf1 a\bin-5 b})", u"ab"}));

// Just one space after a control word is its delimiter, so the second one after \b0 is text. In
// OpenSymbolText \'96 is the trail byte of \'81\'96, a full-width asterisk, and must not turn into
// a bullet.
INSTANTIATE_TEST_SUITE_P(
    Characters, ReaderText,
    testing::Values(
        TextCase{"Escapes", R"({\rtf1 \{\}\\})", u"{}\\"},
        TextCase{"SpecialSpacesAndHyphens", R"({\rtf1 a\~b\-c\_d})", u"a\u00A0b\u00ADc\u2011d"},
        TextCase{"Punctuation",
                 R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
                 u"—–•‘’“”"},
        TextCase{"TabAndLine", R"({\rtf1 a\tab b\line c})", u"a\tb\u2028c"},
        TextCase{"DelimiterSpaceIsNotText", R"({\rtf1\b bold\b0  x})", u"bold x"},
        TextCase{"SourceLineEndsAreNotText", "{\\rtf1 a\r\nb}", u"ab"},
        TextCase{"BackslashNewlineIsParagraph", "{\\rtf1 a\\\nb}", u"a\nb"},
        TextCase{"SymbolFontBullet",
                 R"({\rtf1{\fonttbl{\f3\fcharset2 Symbol;}}{\f3 \'b7}\tab x})", u"•\tx"},
        // LibreOffice 3.4 writes its list bullet in OpenSymbol, with a Japanese
        // charset whose lead byte \'96 alone is no character.
        TextCase{"OpenSymbolBullet",
                 R"({\rtf1{\fonttbl{\f3\fnil\fcharset128 OpenSymbol;}}{\f3 \'96\tab}x})",
                 u"•\tx"},
        // Text in that font is still read in its charset.
        TextCase{"OpenSymbolText",
                 "{\\rtf1{\\fonttbl{\\f5\\fcharset128 OpenSymbol;}}\\f5 \x84M\\'81\\'96 a}",
                 u"\u041C\uFF0A a"}));

// \par ends a paragraph rather than separating two: a\par gives one, a\par\par gives a second,
// empty one. \cell ends a paragraph too, while \row, or \sect straight after \par, adds none.
// Reading stops at the brace that closes the document, or at the end of input if none does.
INSTANTIATE_TEST_SUITE_P(
    Paragraphs, ReaderText,
    testing::Values(
        TextCase{"FinalParagraphMarkEndsTheText", R"({\rtf1 a\par})", u"a"},
        TextCase{"EmptyParagraphsKept", R"({\rtf1 a\par\par b\par})", u"a\n\nb"},
        TextCase{"TrailingEmptyParagraphKept", R"({\rtf1 a\par\par})", u"a\n"},
        TextCase{"NoParagraphMark", R"({\rtf1 a})", u"a"},
        TextCase{"CellsAreParagraphs", R"({\rtf1\trowd\cellx100 A\cell B\cell\row})", u"A\nB"},
        TextCase{"SectionEndsAParagraphOnce", R"({\rtf1 a\sect b\par\sect c})", u"a\nb\nc"},
        TextCase{"TextAfterTheDocumentIgnored", R"({\rtf1 a}b})", u"a"},
        TextCase{"UnclosedDocument", R"({\rtf1 a{\b b)", u"ab"},
        TextCase{"TextBeforeTheDocumentIgnored", R"(junk{\rtf1 a})", u"a"}));

// Groups past the limit must still be counted. If their closing braces were taken for outer ones,
// the document would end early and the c would be lost.
TEST(Reader, NestingBeyondTheLimitIsFlattened) {
  const std::size_t depth = 200000;
  const std::string rtf = "{\\rtf1 a" + std::string(depth, '{') + "b" + std::string(depth, '}') + "c}";
  EXPECT_EQ(TextOf(rtf), u"abc");
}

TEST(Reader, UnbalancedOpenGroupsDoNotExhaustMemory) {
  EXPECT_EQ(TextOf("{\\rtf1 a" + std::string(1000000, '{')), u"a");
}

TEST(Reader, CharacterStateBelongsToTheGroup) {
  const Document document =
      ReadRtf(R"({\rtf1{\colortbl;\red255\green0\blue0;}{\b\i\ul\cf1\fs30 x}y\plain z})");
  ASSERT_EQ(document.paragraphs.size(), 1u);
  const auto& runs = document.paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 2u);  // y and z share the plain format
  EXPECT_EQ(runs[0].text, u"x");
  EXPECT_TRUE(runs[0].format.bold && runs[0].format.italic && runs[0].format.underline);
  EXPECT_EQ(runs[0].format.color, (Rgb{255, 0, 0}));
  // \fs counts half-points: 30 / 2 = 15.
  EXPECT_EQ(runs[0].format.pointSize, 15.0);
  EXPECT_EQ(runs[1].text, u"yz");
  EXPECT_EQ(runs[1].format, CharFormat{});
}

// Entry 0 is the empty one before the first semicolon, 1 is blue, 2 is empty and 9 lies past the
// table. The last three uses all mean no colour, so b, c and d join in one run.
TEST(Reader, ColourZeroAndEmptyEntriesAreTheDefault) {
  const Document document =
      ReadRtf(R"({\rtf1{\colortbl;\red0\green0\blue255;;}\cf1 a\cf0 b\cf2 c\cf9 d})");
  const auto& runs = document.paragraphs.at(0).runs;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].format.color, (Rgb{0, 0, 255}));
  EXPECT_EQ(runs[1].text, u"bcd");
  EXPECT_EQ(runs[1].format.color, std::nullopt);
}

// \deff1 gives a its font without any \f, and the name bytes are decoded by the entry's own
// \fcharset. The -257 in the third name is 65279, U+FEFF, whose fallback ? is skipped.
TEST(Reader, FontsSizesAndToggles) {
  const Document document = ReadRtf(
      R"({\rtf1\deff1{\fonttbl{\f0 Arial;}{\f1\fcharset128 \'82\'6c\'82\'72 \'96\'be\'92\'a9;}{\f2 \u-257?F;}})"
      R"(\fs21 a\f0\b b\b0\ulnone\ul c\ulnone\f2 d})");
  const auto& runs = document.paragraphs.at(0).runs;
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].format.fontFamily, u"ＭＳ 明朝");
  EXPECT_EQ(runs[0].format.pointSize, 10.5);
  EXPECT_EQ(runs[1].format.fontFamily, u"Arial");
  EXPECT_TRUE(runs[1].format.bold);
  EXPECT_TRUE(runs[2].format.underline);
  EXPECT_FALSE(runs[2].format.bold);
  EXPECT_EQ(runs[3].format.fontFamily, u"\uFEFFF");
}

// \f1 is met before any table defines it, so a has no family. Once the table is read, the same
// number resolves to Symbol without a new \f. 61623 is 0xF0B7, the bullet code in that font's
// private range.
TEST(Reader, TextAfterALateFontTableTakesItsFonts) {
  const Document document = ReadRtf(R"({\rtf1\f1 a{\fonttbl{\f1 Symbol;}}b\u61623?})");
  const auto& runs = document.paragraphs.at(0).runs;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].format.fontFamily, u"");
  EXPECT_EQ(runs[1].format.fontFamily, u"Symbol");
  EXPECT_EQ(runs[1].text, u"b•");
}

struct LooksLikeCase {
  std::string bytes;
  bool rtf;
};

class LooksLike : public testing::TestWithParam<LooksLikeCase> {};

TEST_P(LooksLike, Rtf) { EXPECT_EQ(LooksLikeRtf(GetParam().bytes), GetParam().rtf); }

// A byte-order mark and leading white space are passed over, and no version digit is needed after
// {\rtf. The match is case-sensitive and does not search past other text.
INSTANTIATE_TEST_SUITE_P(Bytes, LooksLike,
                         testing::Values(LooksLikeCase{"{\\rtf1 a}", true},
                                         LooksLikeCase{"\xEF\xBB\xBF{\\rtf1", true},
                                         LooksLikeCase{" \r\n\t{\\rtf", true},
                                         LooksLikeCase{"{\\rt", false},
                                         LooksLikeCase{"x{\\rtf1", false},
                                         LooksLikeCase{"", false},
                                         LooksLikeCase{"{\\RTF1", false}));

}  // namespace
}  // namespace kanasoe::rtf
