/*
 * Checks the code page codecs against exact byte samples in both directions. Two parameterised
 * tests share one row type: decoding turns a row's bytes into its text, encoding its text into its
 * bytes, and both also compare the count operation with the length of the expected result. Decode
 * rows include damaged input, encode rows characters the code page lacks. Separate tests cover
 * names, cloning, refused arguments and calls that must not affect each other.
 */
#include "encoding/code_page_encoding.h"

#include <gtest/gtest.h>

#include "encoding/tests/test_bytes.h"

namespace kanasoe {
namespace {

using test::Bytes;

// Both strings are built from plain literals, so a sample containing a zero byte would end there
// unless it were given an explicit length.
struct CodecCase {
  const char* name;
  uint32_t codePage;
  std::string bytes;
  std::u16string text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CodecCase; without it a row is printed as a raw memory dump.
void PrintTo(const CodecCase& c, std::ostream* out) { *out << test::BytesForName(c.bytes); }

// GoogleTest accepts letters, digits and underscores in these names and requires them to be unique
// within one instantiation.
std::string CaseName(const testing::TestParamInfo<CodecCase>& info) { return info.param.name; }

// Bytes written in each code page and the text they stand for, including the
// characters whose mappings differ between Windows and JIS tables.
class CodePageDecodeTest : public testing::TestWithParam<CodecCase> {};

TEST_P(CodePageDecodeTest, DecodesToText) {
  const CodecCase& c = GetParam();
  TCodePageEncoding codec(c.codePage);
  const auto bytes = Bytes(c.bytes);
  const std::u16string text = codec.GetString(bytes);
  EXPECT_EQ(test::Hex(text), test::Hex(c.text)) << test::Hex(bytes);
  // The count is in UTF-16 code units, not characters: the seven bytes of "あ😀" must give 3,
  // because the emoji takes a surrogate pair.
  EXPECT_EQ(codec.GetCharCount(bytes.data(), static_cast<int32_t>(bytes.size())),
            static_cast<int32_t>(c.text.size()));
}

// Literals are split where a hex digit follows a hex escape: "\xA0b" would be read as one escape.
// The JIS rows are the EUC-JP bytes with the top bit removed, so ① is 0xAD 0xA1 there and "-!"
// (0x2D 0x21) here. A character or escape cut off by the end gives one U+FFFD, however many of its
// bytes were present, while an unknown escape loses just its ESC byte and the rest stays as text.
INSTANTIATE_TEST_SUITE_P(
    Samples, CodePageDecodeTest,
    testing::Values(
        // Shift_JIS, Windows mapping.
        CodecCase{"SJISKana", 932, "\x82\xA0\x83\x41\xB1", u"あアｱ"},
        CodecCase{"SJISBackslashAndTilde", 932, "\\~", u"\\~"},
        CodecCase{"SJISWaveDashIsFullWidthTilde", 932, "\x81\x60", u"\uFF5E"},
        CodecCase{"SJISMinusIsFullWidthHyphen", 932, "\x81\x7C", u"\uFF0D"},
        CodecCase{"SJISYenSign", 932, "\x81\x8F", u"￥"},
        CodecCase{"SJISNECCircledOne", 932, "\x87\x40", u"①"},
        CodecCase{"SJISIBMTaka", 932, "\xFB\xFC", u"髙"},
        CodecCase{"SJISNECSelectedTaka", 932, "\xEE\xE0", u"髙"},
        CodecCase{"SJISBadLeadByte", 932, "a\xA0" "b", u"a\uFFFDb"},
        CodecCase{"SJISByte80", 932, "\x80", u"\uFFFD"},
        CodecCase{"SJISCutAtEnd", 932, "a\x82", u"a\uFFFD"},
        // EUC-JP.
        CodecCase{"EUCKana", 20932, "\xA4\xA2\xA5\xA2\x8E\xB1", u"あアｱ"},
        CodecCase{"EUCBackslashAndTilde", 20932, "\\~", u"\\~"},
        CodecCase{"EUCWaveDash", 20932, "\xA1\xC1", u"\uFF5E"},
        CodecCase{"EUCMinus", 20932, "\xA1\xDD", u"\uFF0D"},
        CodecCase{"EUCCircledOne", 20932, "\xAD\xA1", u"①"},
        CodecCase{"EUCTaka", 20932, "\xFC\xE2", u"髙"},
        CodecCase{"EUCSupplementaryKanji", 20932, "\x8F\xB0\xA1", u"丂"},
        CodecCase{"EUCBadByte", 20932, "a\xFF" "b", u"a\uFFFDb"},
        // ISO-2022-JP.
        CodecCase{"JISKanji", 50220, "\x1B$B$3$s$K$A$O\x1B(B", u"こんにちは"},
        CodecCase{"JISHalfWidthKatakanaByEscape", 50220, "\x1B(I12\x1B(Ba", u"ｱｲa"},
        CodecCase{"JISHalfWidthKatakanaByShift", 50220, "\x0E" "12\x0F" "a", u"ｱｲa"},
        CodecCase{"JISWaveDash", 50220, "\x1B$B!A\x1B(B", u"\uFF5E"},
        CodecCase{"JISCircledOne", 50220, "\x1B$B-!\x1B(B", u"①"},
        CodecCase{"JISTaka", 50220, "\x1B$B|b\x1B(B", u"髙"},
        CodecCase{"JISRomanYen", 50220, "\x1B(J\\~\x1B(B\\~", u"¥‾\\~"},
        CodecCase{"JISEightBitByte", 50220, "a\xB1" "b", u"a\uFFFDb"},
        CodecCase{"JISCutInsideKanji", 50220, "\x1B$B$", u"\uFFFD"},
        CodecCase{"JISCutInsideEscape", 50220, "a\x1B$", u"a\uFFFD"},
        CodecCase{"JISUnknownEscapeKeepsItsText", 50220, "\x1B(Za", u"\uFFFD(Za"},
        // UTF-8: the mark is kept as U+FEFF, bad bytes become U+FFFD.
        CodecCase{"UTF8", 65001, "\xE3\x81\x82\xF0\x9F\x98\x80", u"あ😀"},
        CodecCase{"UTF8KeepsMark", 65001, "\xEF\xBB\xBF\xE3\x81\x82", u"\uFEFFあ"},
        CodecCase{"UTF8BadByte", 65001, "a\xFF" "b", u"a\uFFFDb"},
        CodecCase{"UTF8CutAtEnd", 65001, "a\xE3\x81", u"a\uFFFD"}),
    CaseName);

// Text written by the codec: best fit where the code page has no exact
// character, "?" where it has nothing.
class CodePageEncodeTest : public testing::TestWithParam<CodecCase> {};

TEST_P(CodePageEncodeTest, EncodesText) {
  const CodecCase& c = GetParam();
  TCodePageEncoding codec(c.codePage);
  const std::vector<uint8_t> bytes = codec.GetBytes(c.text);
  EXPECT_EQ(test::Hex(bytes), test::Hex(Bytes(c.bytes))) << test::Hex(c.text);
  // The count must include the escapes: "aあb" in ISO-2022-JP is 1 + 3 + 2 + 3 + 1 = 10 bytes.
  EXPECT_EQ(codec.GetByteCount(c.text.data(), static_cast<int32_t>(c.text.size())),
            static_cast<int32_t>(c.bytes.size()));
}

// Encoding is not the mirror image of decoding. Two Shift_JIS byte pairs decode to 髙, but 0xFB
// 0xFC is the one written; U+301C and U+FF5E share 0x81 0x60, so the first comes back as the
// second. ISO-2022-JP output has to return to ASCII at its end, and half-width katakana is widened
// there. A lone surrogate becomes "?" in Shift_JIS but the three bytes of U+FFFD in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Samples, CodePageEncodeTest,
    testing::Values(
        CodecCase{"SJISKana", 932, "\x82\xA0\x83\x41\xB1", u"あアｱ"},
        CodecCase{"SJISFullWidthTilde", 932, "\x81\x60", u"\uFF5E"},
        CodecCase{"SJISWaveDashBestFit", 932, "\x81\x60", u"\u301C"},
        CodecCase{"SJISMinusSignBestFit", 932, "\x81\x7C", u"\u2212"},
        CodecCase{"SJISCircledOne", 932, "\x87\x40", u"①"},
        CodecCase{"SJISTaka", 932, "\xFB\xFC", u"髙"},
        CodecCase{"SJISYenBestFit", 932, "\\", u"¥"},
        CodecCase{"SJISBackslash", 932, "\\", u"\\"},
        CodecCase{"SJISNoEuro", 932, "a?b", u"a€b"},
        CodecCase{"SJISLoneSurrogate", 932, "a?b", u"a\xD800" "b"},
        CodecCase{"EUCKana", 20932, "\xA4\xA2\xA5\xA2\x8E\xB1", u"あアｱ"},
        CodecCase{"EUCWaveDashBestFit", 20932, "\xA1\xC1", u"\u301C"},
        CodecCase{"EUCCircledOne", 20932, "\xAD\xA1", u"①"},
        CodecCase{"EUCNoEuro", 20932, "?", u"€"},
        CodecCase{"JISKanji", 50220, "a\x1B$B$\"\x1B(Bb", u"aあb"},
        CodecCase{"JISHalfWidthKatakanaBecomesFullWidth", 50220, "\x1B$B%\"\x1B(B", u"ｱ"},
        CodecCase{"JISCircledOne", 50220, "\x1B$B-!\x1B(B", u"①"},
        CodecCase{"JISNoEuro", 50220, "?", u"€"},
        CodecCase{"UTF8", 65001, "\xE3\x81\x82\xF0\x9F\x98\x80", u"あ😀"},
        CodecCase{"UTF8LoneSurrogate", 65001, "a\xEF\xBF\xBD" "b", u"a\xD800" "b"}),
    CaseName);

TEST(CodePageEncodingTest, NamesAndNumbers) {
  const struct {
    uint32_t codePage;
    std::u16string name;
  } cases[] = {
      {932, u"932  (日本語 (シフト JIS))"},
      {20932, u"20932  (日本語 (EUC))"},
      {50220, u"50220  (日本語 (JIS))"},
      {65001, u"65001  (Unicode (UTF-8))"},
  };
  for (const auto& c : cases) {
    TCodePageEncoding codec(c.codePage);
    EXPECT_EQ(codec.CodePage(), c.codePage);
    EXPECT_TRUE(codec.EncodingName() == c.name) << c.codePage;
    // This holds for 65001 too: the UTF-8 mark belongs to TUTF8Encoding.
    EXPECT_TRUE(codec.GetPreamble().empty());
    EXPECT_FALSE(codec.IsSingleByte());
    const auto clone = codec.Clone();
    EXPECT_EQ(clone->CodePage(), c.codePage);
    EXPECT_TRUE(clone->EncodingName() == c.name);
  }
}

TEST(CodePageEncodingTest, UnknownCodePageIsRefused) {
  // 1252 is a real Windows code page, so the constructor has to refuse by its own list of pages,
  // not by whether the number exists.
  EXPECT_THROW(TCodePageEncoding(1252), EEncodingError);
}

TEST(CodePageEncodingTest, SystemDefaultIsAKnownCodePage) {
  TCodePageEncoding codec(0);
  // The codec reports the page it resolved to, never the 0 it was given.
  EXPECT_EQ(codec.CodePage(), SystemCodePage());
  EXPECT_NE(codec.CodePage(), 0u);
}

TEST(CodePageEncodingTest, BufferTooSmallIsAnError) {
  TCodePageEncoding codec(932);
  const auto bytes = Bytes("\x82\xA0\x82\xA2");
  char16_t chars[1];
  // Four bytes hold two characters and there is room for one: the call must throw, not return a
  // shortened text. The encoding call below is one byte short in the same way.
  EXPECT_THROW(codec.GetChars(bytes.data(), 4, chars, 1), EArgumentOutOfRangeException);
  const std::u16string text = u"あい";
  uint8_t out[3];
  EXPECT_THROW(codec.GetBytes(text.data(), 2, out, 3), EArgumentOutOfRangeException);
  EXPECT_THROW(codec.GetCharCount(bytes.data(), -1), EArgumentOutOfRangeException);
  EXPECT_THROW(codec.GetCharCount(nullptr, 2), EArgumentOutOfRangeException);
}

TEST(CodePageEncodingTest, CallsDoNotCarryStateOver) {
  // A call that ends inside a kanji shift must not leave the next call in it.
  TCodePageEncoding codec(50220);
  // If the kanji shift survived this call, the next one would take "ab" as the two bytes of one
  // kanji.
  EXPECT_EQ(codec.GetString(Bytes("\x1B$B$")), u"\uFFFD");
  EXPECT_EQ(codec.GetString(Bytes("ab")), u"ab");
}

TEST(UTF8EncodingTest, HasTheMarkAsPreamble) {
  TUTF8Encoding codec;
  EXPECT_EQ(codec.GetPreamble(), Bytes("\xEF\xBB\xBF"));
  EXPECT_EQ(codec.CodePage(), 65001u);
  EXPECT_EQ(codec.GetString(Bytes("\xEF\xBB\xBF\x61")), u"\uFEFFa");
  // The preamble shows that the clone kept its class: a plain TCodePageEncoding for 65001 would
  // report the same number but an empty preamble.
  const auto clone = codec.Clone();
  EXPECT_EQ(clone->GetPreamble(), Bytes("\xEF\xBB\xBF"));
}

TEST(CodePageEncodingTest, ConvertsBetweenCodecs) {
  TCodePageEncoding sjis(932), euc(20932);
  // The route is 0x82 0xA0 0x87 0x40, then "あ①" in UTF-16, then 0xA4 0xA2 0xAD 0xA1.
  EXPECT_EQ(TEncoding::Convert(sjis, euc, Bytes("\x82\xA0\x87\x40")), Bytes("\xA4\xA2\xAD\xA1"));
}

}  // namespace
}  // namespace kanasoe
