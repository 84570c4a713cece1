// UTF-16 in either byte order. The text side is UTF-16 already, so units are
// copied as they are (lone surrogates included); an odd last byte is ignored.
#pragma once

#include "encoding/encoding.h"

namespace kanasoe {

class TUnicodeEncoding : public TEncoding {
 public:
  explicit TUnicodeEncoding(bool BigEndian = false);

  using TEncoding::GetBytes;

  int32_t GetByteCount(const char16_t* Chars, int32_t CharCount) const override;
  int32_t GetBytes(const char16_t* Chars, int32_t CharCount, uint8_t* Bytes,
                   int32_t ByteCount) const override;
  int32_t GetCharCount(const uint8_t* Bytes, int32_t ByteCount) const override;
  int32_t GetChars(const uint8_t* Bytes, int32_t ByteCount, char16_t* Chars,
                   int32_t CharCount) const override;
  // 1200 little-endian, 1201 big-endian.
  uint32_t CodePage() const override;
  // "1200  (Unicode)" or "1201  (Unicode - Big-Endian)".
  std::u16string EncodingName() const override;
  std::unique_ptr<TEncoding> Clone() const override;
  int32_t GetMaxByteCount(int32_t CharCount) const override;
  int32_t GetMaxCharCount(int32_t ByteCount) const override;
  // FF FE little-endian, FE FF big-endian.
  std::vector<uint8_t> GetPreamble() const override;

  bool BigEndian() const { return FBigEndian; }

 private:
  const bool FBigEndian;
};

}  // namespace kanasoe
