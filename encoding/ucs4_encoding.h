// UTF-32 (UCS-4) in either byte order against UTF-16 text. Decoding rejects
// values above U+10FFFF and surrogate values; encoding drops a lone low
// surrogate and rejects a high surrogate without its low half.
#pragma once

#include "encoding/encoding.h"

namespace kanasoe {

class TUCS4Encoding : public TEncoding {
 public:
  // Little-endian, mark enabled.
  TUCS4Encoding();
  explicit TUCS4Encoding(bool BigEndian);
  TUCS4Encoding(bool BigEndian, bool BOMEnable);

  using TEncoding::GetBytes;

  int32_t GetByteCount(const char16_t* Chars, int32_t CharCount) const override;
  int32_t GetBytes(const char16_t* Chars, int32_t CharCount, uint8_t* Bytes,
                   int32_t ByteCount) const override;
  int32_t GetCharCount(const uint8_t* Bytes, int32_t ByteCount) const override;
  int32_t GetChars(const uint8_t* Bytes, int32_t ByteCount, char16_t* Chars,
                   int32_t CharCount) const override;
  std::unique_ptr<TEncoding> Clone() const override;
  // (CharCount + 1) * 4 with the mark, CharCount * 4 without.
  int32_t GetMaxByteCount(int32_t CharCount) const override;
  // ByteCount / 4, plus 1 with the mark; surrogate pairs are not allowed for.
  int32_t GetMaxCharCount(int32_t ByteCount) const override;
  // FF FE 00 00 or 00 00 FE FF with the mark, else empty.
  std::vector<uint8_t> GetPreamble() const override;

  bool BigEndian() const { return FBigEndian; }
  bool BOMEnable() const { return FBOMEnable; }

 private:
  uint32_t ReadUnit(const uint8_t* unit) const;
  void WriteUnit(uint32_t value, uint8_t* unit) const;

  const bool FBOMEnable;
  const bool FBigEndian;
};

}  // namespace kanasoe
