/*
 * Checks the UTF-16 codec in both byte orders: decoding, encoding, identity and buffer limits.
 * Since the text side is UTF-16 as well, the expected results are plain byte swaps or copies, and
 * lone surrogates and marks must come through unchanged.
 */
#include "encoding/unicode_encoding.h"

#include <gtest/gtest.h>

#include "encoding/tests/test_bytes.h"

namespace kanasoe {
namespace {

using test::Bytes;

TEST(UnicodeEncodingTest, DecodesBothByteOrdersKeepingTheMark) {
  const struct {
    bool bigEndian;
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {false, std::string("\xFF\xFE\x41\x00\x42\x30\x3D\xD8\x00\xDE", 10), u"\uFEFFAあ\xD83D\xDE00"},
      {true, std::string("\xFE\xFF\x00\x41\x30\x42\xD8\x3D\xDE\x00", 10), u"\uFEFFAあ\xD83D\xDE00"},
      {false, std::string("\x41\x00\x42", 3), u"A"},  // odd last byte ignored
      {true, std::string("\xDC\x00", 2), u"\xDC00"},  // lone surrogates pass through
  };
  for (const auto& c : cases) {
    TUnicodeEncoding codec(c.bigEndian);
    const auto bytes = Bytes(c.bytes);
    EXPECT_EQ(test::Hex(codec.GetString(bytes)), test::Hex(c.text)) << test::Hex(bytes);
    // The size is derived from the text and not from the sample, because an odd last byte is lost:
    // three bytes decode to one unit, which encodes to two.
    EXPECT_EQ(codec.GetBytes(c.text).size(), c.text.size() * 2);
  }
}

TEST(UnicodeEncodingTest, EncodesInItsByteOrder) {
  EXPECT_EQ(TUnicodeEncoding(false).GetBytes(u"Aあ"), Bytes(std::string("\x41\x00\x42\x30", 4)));
  EXPECT_EQ(TUnicodeEncoding(true).GetBytes(u"Aあ"), Bytes(std::string("\x00\x41\x30\x42", 4)));
}

TEST(UnicodeEncodingTest, NamesPreamblesAndClones) {
  const TUnicodeEncoding little(false), big(true);
  EXPECT_TRUE(little.EncodingName() == u"1200  (Unicode)");
  EXPECT_TRUE(big.EncodingName() == u"1201  (Unicode - Big-Endian)");
  EXPECT_EQ(little.CodePage(), 1200u);
  EXPECT_EQ(big.CodePage(), 1201u);
  EXPECT_EQ(little.GetPreamble(), Bytes("\xFF\xFE"));
  EXPECT_EQ(big.GetPreamble(), Bytes("\xFE\xFF"));
  // The clone is taken from the big-endian codec because a clone that lost the flag would fall
  // back to the little-endian default and report 1200.
  EXPECT_TRUE(big.Clone()->EncodingName() == u"1201  (Unicode - Big-Endian)");
  EXPECT_EQ(big.Clone()->GetPreamble(), Bytes("\xFE\xFF"));
}

TEST(UnicodeEncodingTest, BufferTooSmallIsAnError) {
  TUnicodeEncoding codec;
  // Four bytes hold two units, one more than the buffer takes. In the other direction two units
  // need four bytes and only three are offered.
  const auto bytes = Bytes("abcd");
  char16_t one[1];
  EXPECT_THROW(codec.GetChars(bytes.data(), 4, one, 1), EArgumentOutOfRangeException);
  uint8_t three[3];
  EXPECT_THROW(codec.GetBytes(u"ab", 2, three, 3), EArgumentOutOfRangeException);
}

}  // namespace
}  // namespace kanasoe
