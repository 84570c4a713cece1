/*
 * Converts between UTF-32 bytes and UTF-16 text, one four-byte unit at a time. ReadUnit and
 * WriteUnit alone deal with byte order, so the conversion loops work on plain code point values.
 * The counting methods walk their input like the converting ones but do not judge it: they return
 * a count for input on which GetChars or GetBytes throws. The mark is never written or removed by
 * a conversion; it only affects the preamble and the maximum counts.
 */
#include "encoding/ucs4_encoding.h"

#include <string>

#include "base/utf.h"

namespace kanasoe {
namespace {

constexpr int32_t kUnitSize = 4;

// Gives eight digits at all times, starting from the highest four bits: 0x110000 becomes 00110000.
std::string Hex(uint32_t value) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (int shift = 28; shift >= 0; shift -= 4) text += digits[(value >> shift) & 0xF];
  return text;
}

}  // namespace

TUCS4Encoding::TUCS4Encoding() : TUCS4Encoding(false, true) {}

TUCS4Encoding::TUCS4Encoding(bool BigEndian) : TUCS4Encoding(BigEndian, true) {}

TUCS4Encoding::TUCS4Encoding(bool BigEndian, bool BOMEnable)
    : TEncoding(false, kUnitSize), FBOMEnable(BOMEnable), FBigEndian(BigEndian) {}

// Needs four readable bytes at u, which the callers' loop conditions ensure. The widening comes
// before the shift, since a byte would otherwise be shifted as a signed int.
uint32_t TUCS4Encoding::ReadUnit(const uint8_t* u) const {
  if (FBigEndian)
    return uint32_t{u[0]} << 24 | uint32_t{u[1]} << 16 | uint32_t{u[2]} << 8 | u[3];
  return uint32_t{u[3]} << 24 | uint32_t{u[2]} << 16 | uint32_t{u[1]} << 8 | u[0];
}

void TUCS4Encoding::WriteUnit(uint32_t value, uint8_t* u) const {
  for (int i = 0; i < kUnitSize; ++i) {
    // For U+1F600 the big-endian shifts 24, 16, 8, 0 give 00 01 F6 00, and the little-endian ones
    // give 00 F6 01 00.
    const int shift = FBigEndian ? 24 - 8 * i : 8 * i;
    u[i] = static_cast<uint8_t>(value >> shift);
  }
}

int32_t TUCS4Encoding::GetCharCount(const uint8_t* Bytes, int32_t ByteCount) const {
  CheckBuffer(Bytes, ByteCount, "byte");
  int64_t count = 0;
  // The 64-bit index keeps i + kUnitSize from overflowing when ByteCount is near the int32_t
  // limit. Values above 0xFFFF count as two because GetChars writes them as a surrogate pair.
  for (int64_t i = 0; i + kUnitSize <= ByteCount; i += kUnitSize)
    count += ReadUnit(Bytes + i) > 0xFFFF ? 2 : 1;
  return CheckedCount(count, "character count");
}

int32_t TUCS4Encoding::GetChars(const uint8_t* Bytes, int32_t ByteCount, char16_t* Chars,
                                int32_t CharCount) const {
  CheckBuffer(Bytes, ByteCount, "byte");
  CheckBuffer(Chars, CharCount, "character");
  int32_t written = 0;
  // Tests for room before each single unit, so nothing is stored past CharCount; units stored
  // earlier remain when it throws.
  auto put = [&](char16_t c) {
    if (written >= CharCount)
      throw EArgumentOutOfRangeException("character buffer too small for UTF-32 text");
    Chars[written++] = c;
  };
  // 1 to 3 trailing bytes make no unit and are ignored.
  for (int64_t i = 0; i + kUnitSize <= ByteCount; i += kUnitSize) {
    const uint32_t value = ReadUnit(Bytes + i);
    // Must come before the split below, whose arithmetic only yields valid surrogates for values
    // up to 0x10FFFF.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      throw EArgumentOutOfRangeException("not a Unicode character in UTF-32 text: " + Hex(value));
    if (value <= 0xFFFF) {
      put(static_cast<char16_t>(value));
    } else {
      // For U+1F600 the offset is 0xF600: its upper ten bits are 0x3D, giving D83D, and its lower
      // ten are 0x200, giving DE00.
      put(static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10)));
      put(static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF)));
    }
  }
  return written;
}

int32_t TUCS4Encoding::GetByteCount(const char16_t* Chars, int32_t CharCount) const {
  CheckBuffer(Chars, CharCount, "character");
  int64_t count = 0;
  for (int64_t i = 0; i < CharCount;) {
    if (IsLowSurrogate(Chars[i])) {
      i += 1;  // dropped on its own
    } else if (IsHighSurrogate(Chars[i])) {
      count += kUnitSize;
      // The following unit is skipped without a look at it, so the count matches GetBytes only for
      // text that GetBytes accepts.
      i += 2;  // with the unit after it, or alone at the end
    } else {
      count += kUnitSize;
      i += 1;
    }
  }
  return CheckedCount(count, "byte count");
}

int32_t TUCS4Encoding::GetBytes(const char16_t* Chars, int32_t CharCount, uint8_t* Bytes,
                                int32_t ByteCount) const {
  CheckBuffer(Chars, CharCount, "character");
  CheckBuffer(Bytes, ByteCount, "byte");
  int32_t written = 0;
  for (int64_t i = 0; i < CharCount;) {
    const char16_t c = Chars[i];
    uint32_t codePoint = c;
    if (IsLowSurrogate(c)) {
      i += 1;
      continue;
    }
    if (IsHighSurrogate(c)) {
      // The end test comes first so that Chars[i + 1] is not read beyond the text.
      if (i + 1 >= CharCount || !IsLowSurrogate(Chars[i + 1]))
        throw EArgumentOutOfRangeException("high surrogate without its low half: " + Hex(c));
      // Reverses the split in GetChars: D83D DE00 gives 0x3D * 1024 + 0x200 + 0x10000 = 0x1F600.
      codePoint = (uint32_t{c} - 0xD800) * 1024 + (uint32_t{Chars[i + 1]} - 0xDC00) + 0x10000;
      i += 2;
    } else {
      i += 1;
    }
    // Since written never exceeds ByteCount, the subtraction cannot go negative, while adding
    // kUnitSize to written could overflow near the limit.
    if (ByteCount - written < kUnitSize)
      throw EArgumentOutOfRangeException("byte buffer too small for UTF-32 text");
    WriteUnit(codePoint, Bytes + written);
    written += kUnitSize;
  }
  return written;
}

std::unique_ptr<TEncoding> TUCS4Encoding::Clone() const {
  return std::make_unique<TUCS4Encoding>(FBigEndian, FBOMEnable);
}

int32_t TUCS4Encoding::GetMaxByteCount(int32_t CharCount) const {
  if (CharCount < 0) throw EArgumentOutOfRangeException("character count is negative");
  // Widened before the addition, so the largest CharCount reaches CheckedCount as a true value and
  // not a wrapped one.
  return CheckedCount((int64_t{CharCount} + (FBOMEnable ? 1 : 0)) * kUnitSize, "byte count");
}

int32_t TUCS4Encoding::GetMaxCharCount(int32_t ByteCount) const {
  if (ByteCount < 0) throw EArgumentOutOfRangeException("byte count is negative");
  return CheckedCount(int64_t{ByteCount} / kUnitSize + (FBOMEnable ? 1 : 0), "character count");
}

std::vector<uint8_t> TUCS4Encoding::GetPreamble() const {
  if (!FBOMEnable) return {};
  if (FBigEndian) return {0x00, 0x00, 0xFE, 0xFF};
  return {0xFF, 0xFE, 0x00, 0x00};
}

}  // namespace kanasoe
