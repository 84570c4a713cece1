/*
 * Copies UTF-16 units between text and bytes, swapping the two bytes of a unit as the byte order
 * asks. The work per unit is fixed, so every count is a multiplication or division by two, and
 * both converters can compare the needed size with the buffer before touching it. The byte order
 * flag is the only state of its own and also decides code page, name and preamble.
 */
#include "encoding/unicode_encoding.h"

namespace kanasoe {

// The 4 passed to the base leaves room for a surrogate pair, two units of two bytes.
TUnicodeEncoding::TUnicodeEncoding(bool BigEndian) : TEncoding(false, 4), FBigEndian(BigEndian) {}

int32_t TUnicodeEncoding::GetByteCount(const char16_t* Chars, int32_t CharCount) const {
  CheckBuffer(Chars, CharCount, "character");
  return CheckedCount(int64_t{CharCount} * 2, "byte count");
}

int32_t TUnicodeEncoding::GetBytes(const char16_t* Chars, int32_t CharCount, uint8_t* Bytes,
                                   int32_t ByteCount) const {
  CheckBuffer(Chars, CharCount, "character");
  CheckBuffer(Bytes, ByteCount, "byte");
  // Checked before the loop, so a buffer that is too small is left untouched.
  if (int64_t{CharCount} * 2 > ByteCount)
    throw EArgumentOutOfRangeException("byte buffer too small for UTF-16 text");
  // Index of the high byte within a unit; 1 - high is the low one. For U+3042, little-endian puts
  // 30 at index 1 and 42 at index 0.
  const int high = FBigEndian ? 0 : 1;
  for (int64_t i = 0; i < CharCount; ++i) {
    Bytes[2 * i + high] = static_cast<uint8_t>(Chars[i] >> 8);
    Bytes[2 * i + 1 - high] = static_cast<uint8_t>(Chars[i] & 0xFF);
  }
  // Cannot overflow, because the check above showed that the product is at most ByteCount.
  return CharCount * 2;
}

int32_t TUnicodeEncoding::GetCharCount(const uint8_t* Bytes, int32_t ByteCount) const {
  CheckBuffer(Bytes, ByteCount, "byte");
  return ByteCount / 2;
}

int32_t TUnicodeEncoding::GetChars(const uint8_t* Bytes, int32_t ByteCount, char16_t* Chars,
                                   int32_t CharCount) const {
  CheckBuffer(Bytes, ByteCount, "byte");
  CheckBuffer(Chars, CharCount, "character");
  // Rounds down, so 3 bytes give one unit and the last byte is never read.
  const int32_t units = ByteCount / 2;
  if (units > CharCount)
    throw EArgumentOutOfRangeException("character buffer too small for UTF-16 text");
  const int high = FBigEndian ? 0 : 1;
  for (int32_t i = 0; i < units; ++i)
    Chars[i] = static_cast<char16_t>(Bytes[2 * i + high] << 8 | Bytes[2 * i + 1 - high]);
  return units;
}

uint32_t TUnicodeEncoding::CodePage() const { return FBigEndian ? 1201 : 1200; }

std::u16string TUnicodeEncoding::EncodingName() const {
  return FBigEndian ? u"1201  (Unicode - Big-Endian)" : u"1200  (Unicode)";
}

std::unique_ptr<TEncoding> TUnicodeEncoding::Clone() const {
  return std::make_unique<TUnicodeEncoding>(FBigEndian);
}

int32_t TUnicodeEncoding::GetMaxByteCount(int32_t CharCount) const {
  if (CharCount < 0) throw EArgumentOutOfRangeException("character count is negative");
  // Allows one unit beyond the text: 10 characters give 22 bytes. The sum is 64-bit so that the
  // largest CharCount does not wrap.
  return CheckedCount((int64_t{CharCount} + 1) * 2, "byte count");
}

int32_t TUnicodeEncoding::GetMaxCharCount(int32_t ByteCount) const {
  if (ByteCount < 0) throw EArgumentOutOfRangeException("byte count is negative");
  // An odd byte counts as a unit here although GetChars ignores it: 3 bytes give 1 + 1 + 1 = 3.
  return CheckedCount(int64_t{ByteCount} / 2 + ByteCount % 2 + 1, "character count");
}

std::vector<uint8_t> TUnicodeEncoding::GetPreamble() const {
  if (FBigEndian) return {0xFE, 0xFF};
  return {0xFF, 0xFE};
}

}  // namespace kanasoe
