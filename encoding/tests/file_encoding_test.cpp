/*
 * Checks that the detector's answer on a file's first bytes is corrected by the file as a whole,
 * and that the UTF-8 test behind that correction is strict. Repeat and Units build samples as byte
 * strings, Bytes turns them into vectors, and a table pairs each with its expected code. The
 * strictness cases call IsMultiByteUtf8 directly, so a cut last character is not trimmed there as
 * DetectFileEncoding trims it.
 */
#include "encoding/file_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "encoding/encode_detect.h"
#include "encoding/tests/test_bytes.h"

namespace kanasoe {
namespace {

using test::Bytes;

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// UTF-16 or UTF-32 of ASCII and 漢 (U+6F22), in either byte order.
std::string Units(std::u16string_view text, int width, bool bigEndian) {
  // Each unit starts as `width` zero bytes, of which the code unit fills two: at width 4, 漢 gives
  // 22 6F 00 00 little-endian and 00 00 6F 22 big-endian.
  std::string out;
  for (char16_t c : text) {
    std::string unit(width, '\0');
    for (int b = 0; b < 2; ++b) unit[bigEndian ? width - 1 - b : b] = static_cast<char>(c >> (8 * b));
    out += unit;
  }
  return out;
}

TEST(DetectFileEncoding, CorrectsTheSampleByTheWholeFile) {
  const std::u16string text = u"漢字 abc\r\n12\n";
  const struct {
    const char* name;
    std::string bytes;
    // Where the detector computes this, the case checks that its answer stands, whatever it is: ED
    // A0 is not trimmed as a cut, since after ED a second byte may be at most 9F.
    int32_t expected;
  } kCases[] = {
      {"342 kanji in UTF-8 (EUC-JP scores higher on the sample)", Repeat("漢", 342), kEncodingUTF8},
      {"1000 kanji in UTF-8", Repeat("漢", 1000) + "\n", kEncodingUTF8},
      {"UTF-8 with its last character cut short", Repeat("漢", 342) + "\xE5\xAD", kEncodingUTF8},
      {"UTF-8 cut after the lead byte", Repeat("漢", 342) + "\n\xF0", kEncodingUTF8},
      {"UTF-8 cut in a four-byte character", Repeat("漢", 342) + "\xF0\xA0\xAE", kEncodingUTF8},
      {"a cut surrogate is no character", Repeat("漢", 342) + "\xED\xA0",
       DetectEncoding(Bytes(Repeat("漢", 342) + "\xED\xA0"), 1024)},
      {"a bad byte before the end is no cut", Repeat("漢", 342) + "\xE5\x41\xAD",
       DetectEncoding(Bytes(Repeat("漢", 342) + "\xE5\x41\xAD"), 1024)},
      {"Shift_JIS", Repeat("\x8a\xbf\x8e\x9a", 300), kEncodingSJIS},
      {"EUC-JP", Repeat("\xb4\xc1\xbb\xfa", 300), kEncodingEUC},
      {"UTF-16LE without mark", Units(text, 2, false), kEncodingUTF16LE},
      {"UTF-16BE without mark", Units(text, 2, true), kEncodingUTF16BE},
      {"UTF-32LE without mark", Units(text, 4, false), kEncodingUTF32LE},
      {"UTF-32BE without mark", Units(text, 4, true), kEncodingUTF32BE},
      {"UTF-16LE with mark", "\xFF\xFE" + Units(text, 2, false), kEncodingUTF16LE},
      {"UTF-8 with mark", "\xEF\xBB\xBF" + Repeat("漢", 342), kEncodingUTF8BOM},
      {"ASCII", "abc\n", DetectBufferEncoding(Bytes("abc\n"))},
      {"ISO-2022-JP", "\x1B$B4A;z\x1B(B\n", kEncodingJIS},
  };
  for (const auto& c : kCases) {
    const auto bytes = Bytes(c.bytes);
    // 342 kanji take 1,026 bytes, so the 1,024-byte sample ends one byte into the last of them.
    EXPECT_EQ(DetectFileEncoding(bytes, 1024), c.expected) << c.name;
  }
}

TEST(IsMultiByteUtf8, IsStrict) {
  EXPECT_TRUE(IsMultiByteUtf8(Bytes("a漢")));
  EXPECT_TRUE(IsMultiByteUtf8(Bytes("\xF0\xA0\xAE\xB7")));
  EXPECT_FALSE(IsMultiByteUtf8(Bytes("abc")));                // nothing multi-byte
  EXPECT_FALSE(IsMultiByteUtf8(Bytes("\xC0\xAF")));           // overlong
  EXPECT_FALSE(IsMultiByteUtf8(Bytes("\xED\xA0\x80")));       // a surrogate
  EXPECT_FALSE(IsMultiByteUtf8(Bytes("\xF4\x90\x80\x80")));   // above U+10FFFF
  EXPECT_FALSE(IsMultiByteUtf8(Bytes("\xE6\xBC")));           // cut off
}

}  // namespace
}  // namespace kanasoe
