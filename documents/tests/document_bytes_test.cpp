// Decoding a file's bytes, the encoding label, the long-text limit and the
// bytes of a saved plain-text file; no Qt.
#include "documents/document_bytes.h"

#include <gtest/gtest.h>

#include "base/utf.h"
#include "encoding/code_page_encoding.h"
#include "encoding/code_pages.h"
#include "rtf/rtf_reader.h"

namespace kanasoe {
namespace {

std::string Utf16LE(std::u16string_view text) {
  std::string bytes;
  for (char16_t c : text) bytes += {char(c & 0xFF), char(c >> 8)};
  return bytes;
}

TEST(DecodeDocument, RtfIsRecognisedByContentWhateverTheDetectorSays) {
  // Shift_JIS bytes inside \'hh escapes, and a UTF-8 mark before the RTF.
  const std::string rtf = "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 x;}}"
                          "{\\colortbl;\\red255\\green0\\blue0;}\\f0 \\'8a\\'bf{\\cf1 \\'8e\\'9a}\\par b}";
  for (const std::string& bytes : {rtf, "\xEF\xBB\xBF" + rtf, "\r\n  " + rtf}) {
    const DecodedDocument document = DecodeDocument(bytes);
    EXPECT_TRUE(document.IsRtf);
    EXPECT_EQ(DocumentText(document), u"漢字\nb");
    ASSERT_EQ(document.Rich.paragraphs.at(0).runs.size(), 2u);
    EXPECT_EQ(document.Rich.paragraphs[0].runs[1].format.color, (rtf::Rgb{255, 0, 0}));
    EXPECT_TRUE(document.EncodingName.has_value());
  }
}

// Word's phonetic guide (the base again as the field's result) and one of
// ours (empty result), after a kanji and over a base that is not all kanji.
const std::string kRubyRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 MS Mincho;}}\\f0 "
    "{\\field{\\*\\fldinst EQ \\\\* jc2 \\\\* hps12 \\\\o\\\\ad(\\\\s\\\\up 11("
    "\\u12363?\\u12435?\\u12376?),\\u28450?\\u23383?)}{\\fldrslt \\u28450?\\u23383?}}"
    "\\u26360?{\\field{\\*\\fldinst EQ \\\\o\\\\ad(\\\\s\\\\up 11(\\u12363?),"
    "\\u26360?\\u12367?)}{\\fldrslt }}\\par}";

TEST(DecodeDocument, PhoneticGuidesComeWithTheirReadings) {
  const DecodedDocument document = DecodeDocument(kRubyRtf);
  ASSERT_TRUE(document.IsRtf);
  EXPECT_EQ(DocumentText(document), u"｜漢字《かんじ》書｜書く《か》");
  EXPECT_EQ(DocumentText(document, u"()"), u"漢字(かんじ)書｜書く(か)");
  rtf::Document rich = document.Rich;
  PutRubyInBrackets(rich, u"<>");
  EXPECT_EQ(rtf::PlainText(rich), u"漢字<かんじ>書｜書く<か>");
}

// Emphasis dots as the page writers set them, one guide per character,
// come back as the note that asked for them.
TEST(DecodeDocument, EmphasisDotsComeBackAsTheirNote) {
  DecodedDocument document;
  document.IsRtf = true;
  document.Rich.paragraphs.push_back({{rtf::Run{u"そう", {}}, rtf::Run{u"云", {}, u"﹅"},
                                       rtf::Run{u"っ", {}, u"﹅"}, rtf::Run{u"た", {}, u"﹅"},
                                       rtf::Run{u"の", {}}, rtf::Run{u"話", {}, u"はなし"}}});
  EXPECT_EQ(DocumentText(document), u"そう云った［＃「云った」に傍点］の｜話《はなし》");
  EXPECT_EQ(DocumentText(document, u"<>"), u"そう云った［＃「云った」に傍点］の話<はなし>");
}

TEST(DecodeDocument, OnlyALeadingByteOrderMarkIsDropped) {
  const DecodedDocument document = DecodeDocument("\xFF\xFE" + Utf16LE(u"\uFEFF漢\uFEFF字"));
  EXPECT_FALSE(document.IsRtf);
  // The mark decodes to U+FEFF and goes; a second one belongs to the text.
  EXPECT_EQ(document.Text, u"\uFEFF漢\uFEFF字");
  EXPECT_EQ(DecodeDocument("\xFF\xFE" + Utf16LE(u"漢字")).Text, u"漢字");
  EXPECT_EQ(document.EncodingName, u"1200  (Unicode)");
}

TEST(DecodeDocument, UndecidedBytesUseTheSystemCodePage) {
  const DecodedDocument document = DecodeDocument("plain 7-bit text\r\n");
  EXPECT_EQ(document.Text, u"plain 7-bit text\r\n");
  EXPECT_EQ(document.EncodingName, CodePageDisplayName(SystemCodePage()));
  EXPECT_EQ(DecodeDocument("").Text, u"");
}

// Broken input decodes without throwing, and gives what its bytes hold.
TEST(DecodeDocument, BrokenInputDecodesWithoutThrowing) {
  // The length is given: the bytes start with NUL.
  const DecodedDocument utf32 =
      DecodeDocument(std::string("\x00\x00\xFE\xFF\x00\x11\x00\x00", 8));  // beyond U+10FFFF
  EXPECT_EQ(utf32.Text, u"\uFFFD");
  EXPECT_TRUE(utf32.EncodingName.has_value());
  // 82 82 is Shift_JIS for a full-width "ｂ".
  EXPECT_EQ(DecodeDocument(std::string(3000, '\x82')).Text, std::u16string(1500, u'ｂ'));
  EXPECT_EQ(DecodeDocument("{\\rtf1 {{{{{{{{").Text, u"");  // truncated RTF: no text
  // An odd UTF-16 byte and a cut-off escape sequence are read as far as they go.
  EXPECT_NO_THROW(DecodeDocument(std::string("\xFF\xFE\x41", 3)));
  EXPECT_NO_THROW(DecodeDocument("\x1B$B\x38"));
}

std::string Utf32(std::u32string_view units, bool bigEndian) {
  std::string bytes;
  for (char32_t u : units)
    for (int i = 0; i < 4; ++i) bytes += char(u >> (bigEndian ? 24 - 8 * i : 8 * i));
  return bytes;
}

// One value that is no character costs one U+FFFD, not the whole text.
TEST(DecodeDocument, BadUtf32UnitsBecomeReplacementCharacters) {
  struct Case {
    std::u32string units;
    std::u16string text;
  } cases[] = {
      {U"\uFEFF漢" + std::u32string(1, 0x110000) + U"字", u"漢\uFFFD字"},
      {U"\uFEFF漢" + std::u32string(1, 0xD800) + U"字", u"漢\uFFFD字"},
      {U"\uFEFF" + std::u32string(1, 0xDFFF) + U"\U0001F600" + std::u32string(1, 0xFFFFFFFF),
       u"\uFFFD\U0001F600\uFFFD"},
  };
  for (const Case& c : cases) {
    for (bool bigEndian : {false, true}) {
      const DecodedDocument document = DecodeDocument(Utf32(c.units, bigEndian));
      EXPECT_EQ(document.Text, c.text) << bigEndian;
      EXPECT_TRUE(document.EncodingName.has_value());
    }
  }
}

// UTF-8 is decoded by hand where it is valid: the text is the codec's
// either way, broken bytes included.
TEST(DecodeDocument, Utf8GivesTheCodecsText) {
  const TUTF8Encoding codec;
  for (std::string bytes : {std::string("漢字\r\nかな\n"), std::string("\xEF\xBB\xBF" "吾輩𠮷\0x", 14),
                            std::string("\xEF\xBF\xBE\xF4\x8F\xBF\xBF a"),
                            std::string("漢字\xED\xA0\x80 overlong \xC0\xAF 字")}) {
    SCOPED_TRACE(bytes);
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()),
                                        bytes.size());
    std::u16string expected = codec.GetString(data);
    if (!expected.empty() && expected.front() == u'\uFEFF') expected.erase(0, 1);
    const DecodedDocument document = DecodeDocument(bytes);
    ASSERT_TRUE(document.EncodingName);
    EXPECT_EQ(document.EncodingName->substr(0, 5), u"65001");  // read as UTF-8
    EXPECT_EQ(document.Text, expected);
  }
}

TEST(EncodingLabel, JoinsTheCaptionAndTheName) {
  EXPECT_EQ(EncodingLabel(u"1200  (Unicode)"), u"エンコードの種類:1200  (Unicode)");
  EXPECT_EQ(EncodingLabel(u""), u"エンコードの種類:");
}

TEST(LongText, FiftyThousandBytesWithLineBreaksCounted) {
  struct Case {
    Lines lines;
    std::size_t bytes;
    bool isLong;
  } cases[] = {
      {{}, 0, false},
      {{u"abc"}, 10, false},
      {{u"", u""}, 8, false},
      {{std::u16string(24998, u'あ')}, 50000, true},  // 25,000 units with CR LF
      {{std::u16string(24997, u'あ')}, 49998, false},
      {{std::u16string(12498, u'a'), std::u16string(12498, u'b')}, 50000, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextBytesWithCrLf(c.lines), c.bytes);
    EXPECT_EQ(IsLongText(TextBytesWithCrLf(c.lines)), c.isLong);
  }
}

TEST(PlainTextFileBytes, MarkThenUtf16LittleEndianWithCrLf) {
  struct Case {
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {u"", "\xFF\xFE"},
      {u"a", std::string("\xFF\xFE" "a\0", 4)},
      {u"a\nb", "\xFF\xFE" + Utf16LE(u"a\r\nb")},
      {u"a\r\nb\rc\u2028d\u2029", "\xFF\xFE" + Utf16LE(u"a\r\nb\r\nc\r\nd\r\n")},
      {u"漢字\n", "\xFF\xFE" + Utf16LE(u"漢字\r\n")},
      {u"\U00020BB7", "\xFF\xFE" "\x42\xD8\xB7\xDF"},  // a surrogate pair stays one
  };
  for (const Case& c : cases) EXPECT_EQ(PlainTextFileBytes(c.text), c.bytes);
}

}  // namespace
}  // namespace kanasoe
