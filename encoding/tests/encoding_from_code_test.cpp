/*
 * Checks how a detected code becomes a codec, and how character set names and code page numbers
 * are looked up. The main test walks a table: each row's code goes through EncodingFromCode, and
 * the codec that comes back is asked for its number, name and preamble and made to decode a
 * sample. Codes without a row of their own, such as -1 and 9, are expected to end at the system
 * code page.
 */
#include "encoding/encoding_from_code.h"

#include <gtest/gtest.h>

#include "encoding/code_pages.h"
#include "encoding/tests/test_bytes.h"

namespace kanasoe {
namespace {

using test::Bytes;

// What the loader gets for each detected code: the codec's number, the name
// in the encoding label, its preamble, and a sample it reads.
TEST(EncodingFromCodeTest, GivesTheCodecForEachCode) {
  const struct {
    int32_t code;
    uint32_t codePage;
    std::u16string name;
    std::string preamble;
    // Strings holding zero bytes are built with an explicit length, since a plain literal would
    // stop at the first zero: the four-byte mark of code 7 would shrink to FF FE.
    std::string sample;
    std::u16string text;
  } cases[] = {
      {0, 932, u"932  (日本語 (シフト JIS))", "", "\x82\xA0", u"あ"},
      {1, 20932, u"20932  (日本語 (EUC))", "", "\xA4\xA2", u"あ"},
      {2, 50220, u"50220  (日本語 (JIS))", "", "\x1B$B$\"\x1B(B", u"あ"},
      {3, 1200, u"1200  (Unicode)", "\xFF\xFE", std::string("\xFF\xFE\x42\x30", 4), u"\uFEFFあ"},
      {4, 1201, u"1201  (Unicode - Big-Endian)", "\xFE\xFF", "\xFE\xFF\x30\x42", u"\uFEFFあ"},
      {5, 65001, u"65001  (Unicode (UTF-8))", "", "\xE3\x81\x82", u"あ"},
      {6, 65001, u"65001  (Unicode (UTF-8))", "\xEF\xBB\xBF", "\xEF\xBB\xBF\xE3\x81\x82",
       u"\uFEFFあ"},
      {7, 0xFFFFFFFF, u"", std::string("\xFF\xFE\x00\x00", 4),
       std::string("\xFF\xFE\x00\x00\x42\x30\x00\x00", 8), u"\uFEFFあ"},
      {8, 0xFFFFFFFF, u"", std::string("\x00\x00\xFE\xFF", 4),
       std::string("\x00\x00\xFE\xFF\x00\x00\x30\x42", 8), u"\uFEFFあ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const auto codec = EncodingFromCode(c.code);
    ASSERT_NE(codec, nullptr);
    EXPECT_EQ(codec->CodePage(), c.codePage);
    EXPECT_TRUE(codec->EncodingName() == c.name);
    EXPECT_EQ(codec->GetPreamble(), Bytes(c.preamble));
    // Decoding does not strip a mark, so samples that begin with one must yield U+FEFF first.
    // Comparing hex dumps makes a mismatch readable.
    EXPECT_EQ(test::Hex(codec->GetString(Bytes(c.sample))), test::Hex(c.text));
    EXPECT_TRUE(codec->Clone()->EncodingName() == c.name);
  }
}

TEST(EncodingFromCodeTest, UndecidedAndUTF7UseTheSystemCodePage) {
  // Values on both sides of the table's range 0 to 8 share one fallback.
  for (int32_t code : {-1, 9, 10, -100}) {
    const auto codec = EncodingFromCode(code);
    EXPECT_EQ(codec->CodePage(), SystemCodePage()) << code;
    EXPECT_TRUE(codec->EncodingName() == CodePageDisplayName(SystemCodePage())) << code;
    EXPECT_EQ(codec->GetString(Bytes("plain text")), u"plain text");
  }
}

TEST(CodePagesTest, LocaleCharacterSets) {
  // Spelling varies in case and punctuation. Names that are not Japanese, and the empty one, are
  // expected to give 65001.
  const struct {
    const char* charset;
    uint32_t codePage;
  } cases[] = {
      {"UTF-8", 65001},     {"utf8", 65001},       {"ANSI_X3.4-1968", 65001},
      {"ISO-8859-1", 65001}, {"", 65001},          {"EUC-JP", 20932},
      {"eucJP", 20932},     {"SHIFT_JIS", 932},    {"SJIS", 932},
      {"CP932", 932},       {"WINDOWS-31J", 932},
  };
  for (const auto& c : cases) EXPECT_EQ(CodePageForCharset(c.charset), c.codePage) << c.charset;
}

TEST(CodePagesTest, DisplayNames) {
  EXPECT_TRUE(CodePageDisplayName(932) == u"932  (日本語 (シフト JIS))");
  // A page expected to have no description is named by its bare digits.
  EXPECT_TRUE(CodePageDisplayName(1252) == u"1252");
}

}  // namespace
}  // namespace kanasoe
