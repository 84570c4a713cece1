/*
 * Exercises TUCS4Encoding in both directions, with tables for good input and separate tests for
 * failures. Each table row is checked twice, once by converting and once by counting, because
 * callers size buffers from the counts and the two must agree. The failure tests pin down which
 * input throws and that output written before the throw stays in the buffer. Limits, preambles and
 * clones are checked for the combinations of byte order and mark.
 */
#include "encoding/ucs4_encoding.h"

#include <gtest/gtest.h>

#include "encoding/tests/test_bytes.h"

namespace kanasoe {
namespace {

using test::Bytes;

struct DecodeCase {
  const char* name;
  bool bigEndian;
  std::string bytes;
  std::u16string text;
};

// Must stay in the namespace of DecodeCase, because the test framework finds it by
// argument-dependent lookup when it prints a parameter.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << test::BytesForName(c.bytes); }

class UCS4DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(UCS4DecodeTest, Decodes) {
  const DecodeCase& c = GetParam();
  TUCS4Encoding codec(c.bigEndian);
  const auto bytes = Bytes(c.bytes);
  // Converted text is compared as hex, so a lone surrogate or a mark shows up plainly in a failure
  // message.
  EXPECT_EQ(test::Hex(codec.GetString(bytes)), test::Hex(c.text));
  EXPECT_EQ(codec.GetCharCount(bytes.data(), static_cast<int32_t>(bytes.size())),
            static_cast<int32_t>(c.text.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Samples, UCS4DecodeTest,
    testing::Values(
        DecodeCase{"LittleEndian", false, std::string("\x41\x00\x00\x00", 4), u"A"},
        DecodeCase{"BigEndian", true, std::string("\x00\x00\x00\x41", 4), u"A"},
        DecodeCase{"PairLittleEndian", false, std::string("\x00\xF6\x01\x00", 4), u"\xD83D\xDE00"},
        DecodeCase{"PairBigEndian", true, std::string("\x00\x01\xF6\x00", 4), u"\xD83D\xDE00"},
        DecodeCase{"MarkKept", false, std::string("\xFF\xFE\x00\x00\x42\x30\x00\x00", 8),
                   u"\uFEFFあ"},
        DecodeCase{"TrailingBytesIgnored", false, std::string("\x41\x00\x00\x00\x42\x00", 6), u"A"},
        DecodeCase{"HighestCharacter", true, std::string("\x00\x10\xFF\xFF", 4), u"\xDBFF\xDFFF"},
        DecodeCase{"Empty", false, "", u""}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// Read little-endian, the four samples are 0x110000, just above the last character, then D800 and
// DFFF, the two ends of the surrogate range, and 0xFFFFFFFF.
TEST(UCS4EncodingTest, InvalidValuesFailDecoding) {
  TUCS4Encoding codec;
  for (const std::string& bytes : {std::string("\x00\x00\x11\x00", 4),
                                   std::string("\x00\xD8\x00\x00", 4),
                                   std::string("\xFF\xDF\x00\x00", 4),
                                   std::string("\xFF\xFF\xFF\xFF", 4)}) {
    const auto b = Bytes(bytes);
    // Only GetString is tried here: GetCharCount does not check values and would return a count
    // for these samples.
    EXPECT_THROW(codec.GetString(b), EArgumentOutOfRangeException) << test::Hex(b);
  }
}

// The first unit is a valid A and the second is D800, so the throw comes after one character has
// been stored.
TEST(UCS4EncodingTest, FailedDecodingKeepsWhatWasWritten) {
  TUCS4Encoding codec;
  const auto bytes = Bytes(std::string("\x41\x00\x00\x00\x00\xD8\x00\x00", 8));
  char16_t chars[2] = {0, 0};
  EXPECT_THROW(codec.GetChars(bytes.data(), 8, chars, 2), EArgumentOutOfRangeException);
  EXPECT_EQ(chars[0], u'A');
}

struct EncodeCase {
  const char* name;
  std::u16string text;
  std::string bytes;  // little-endian
};

void PrintTo(const EncodeCase& c, std::ostream* out) { *out << test::BytesForName(c.bytes); }

class UCS4EncodeTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(UCS4EncodeTest, EncodesLittleEndian) {
  const EncodeCase& c = GetParam();
  TUCS4Encoding codec;
  // The default codec has its mark enabled, yet the expected bytes hold none: GetBytes converts
  // the text alone, and the mark comes from GetPreamble.
  EXPECT_EQ(test::Hex(codec.GetBytes(c.text)), test::Hex(Bytes(c.bytes)));
  EXPECT_EQ(codec.GetByteCount(c.text.data(), static_cast<int32_t>(c.text.size())),
            static_cast<int32_t>(c.bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Samples, UCS4EncodeTest,
    testing::Values(
        EncodeCase{"LoneLowSurrogateDropped", u"A\xDC00" "B",
                   std::string("\x41\x00\x00\x00\x42\x00\x00\x00", 8)},
        EncodeCase{"Pair", u"\xD83D\xDE00", std::string("\x00\xF6\x01\x00", 4)},
        EncodeCase{"Kana", u"あ", std::string("\x42\x30\x00\x00", 4)},
        EncodeCase{"Empty", u"", ""}),
    [](const testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.name); });

TEST(UCS4EncodingTest, EncodesBigEndian) {
  TUCS4Encoding codec(true);
  // The pair D83D DE00 is U+1F600, written as 00 01 F6 00 with the highest byte first.
  EXPECT_EQ(codec.GetBytes(u"A\xD83D\xDE00"), Bytes(std::string("\x00\x00\x00\x41\x00\x01\xF6\x00", 8)));
}

TEST(UCS4EncodingTest, HighSurrogateWithoutLowHalfFails) {
  TUCS4Encoding codec;
  // Both ways to lack a low half are covered: the text ends after the high surrogate, or an
  // ordinary character follows it.
  EXPECT_THROW(codec.GetBytes(u"A\xD83D"), EArgumentOutOfRangeException);
  EXPECT_THROW(codec.GetBytes(u"\xD83D" "B"), EArgumentOutOfRangeException);
  // Counting walks the same way but never fails.
  const std::u16string text = u"A\xD83D";
  // A counts 4 bytes and the high surrogate at the end another 4, although GetBytes throws for the
  // same text.
  EXPECT_EQ(codec.GetByteCount(text.data(), 2), 8);
}

// For 10 characters the limit is (10 + 1) * 4 = 44 bytes with the mark and 40 without. For 10
// bytes it is 10 / 4 = 2 characters, plus 1 with the mark.
TEST(UCS4EncodingTest, PreambleAndMaximumCounts) {
  const struct {
    TUCS4Encoding codec;
    std::vector<uint8_t> preamble;
    int32_t maxBytes10, maxChars10;
  } cases[] = {
      {TUCS4Encoding(), {0xFF, 0xFE, 0x00, 0x00}, 44, 3},
      {TUCS4Encoding(true), {0x00, 0x00, 0xFE, 0xFF}, 44, 3},
      {TUCS4Encoding(true, false), {}, 40, 2},
      {TUCS4Encoding(false, false), {}, 40, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.codec.GetPreamble(), c.preamble);
    EXPECT_EQ(c.codec.GetMaxByteCount(10), c.maxBytes10);
    EXPECT_EQ(c.codec.GetMaxCharCount(10), c.maxChars10);
    EXPECT_FALSE(c.codec.IsSingleByte());
    EXPECT_EQ(c.codec.MaxCharSize(), 4);
    EXPECT_EQ(c.codec.CodePage(), 0xFFFFFFFFu);
    EXPECT_TRUE(c.codec.EncodingName().empty());
  }
  EXPECT_THROW(TUCS4Encoding().GetMaxByteCount(-1), EArgumentOutOfRangeException);
  // The largest int32_t passes the sign check, but its product with 4 no longer fits the result
  // type and must throw instead of wrapping.
  EXPECT_THROW(TUCS4Encoding().GetMaxByteCount(0x7FFFFFFF), EArgumentOutOfRangeException);
}

TEST(UCS4EncodingTest, CloneKeepsByteOrderAndMark) {
  // Both flags differ from the defaults, so a clone made with default settings would be noticed.
  const TUCS4Encoding codec(true, false);
  const auto clone = codec.Clone();
  // The cast gives access to the two flags and also proves that the clone has the concrete type.
  auto* ucs4 = dynamic_cast<TUCS4Encoding*>(clone.get());
  ASSERT_NE(ucs4, nullptr);
  EXPECT_TRUE(ucs4->BigEndian());
  EXPECT_FALSE(ucs4->BOMEnable());
  EXPECT_TRUE(clone->GetPreamble().empty());
  EXPECT_TRUE(clone->EncodingName().empty());
}

TEST(UCS4EncodingTest, BadArgumentsAreOutOfRange) {
  TUCS4Encoding codec;
  const auto bytes = Bytes(std::string("\x41\x00\x00\x00\x42\x00\x00\x00", 8));
  char16_t one[1];
  // Two units are offered to a buffer with one slot, so the second store must throw.
  EXPECT_THROW(codec.GetChars(bytes.data(), 8, one, 1), EArgumentOutOfRangeException);
  EXPECT_THROW(codec.GetCharCount(bytes.data(), -4), EArgumentOutOfRangeException);
  EXPECT_THROW(codec.GetCharCount(nullptr, 4), EArgumentOutOfRangeException);
  uint8_t four[4];
  const std::u16string text = u"AB";
  // A fills all four bytes, leaving no room for the unit of B.
  EXPECT_THROW(codec.GetBytes(text.data(), 2, four, 4), EArgumentOutOfRangeException);
}

}  // namespace
}  // namespace kanasoe
