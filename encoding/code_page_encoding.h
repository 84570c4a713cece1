// Code-page codecs (932, 20932, 50220, 65001 and the system's default) on
// ICU converters. Decoding never fails: bytes that do not decode become
// U+FFFD. Encoding writes "?" for characters the code page lacks (U+FFFD for
// UTF-8) and uses best-fit mappings where the code page has them. A codec
// object is used by one thread at a time (its converters keep state).
#pragma once

#include "encoding/code_pages.h"
#include "encoding/encoding.h"

struct UConverter;

namespace kanasoe {

class TCodePageEncoding : public TEncoding {
 public:
  // Code page 0 stands for the system's default (SystemCodePage()). Raises
  // EEncodingError for a code page we have no converter for.
  explicit TCodePageEncoding(uint32_t codePage);
  ~TCodePageEncoding() override;

  using TEncoding::GetBytes;

  int32_t GetByteCount(const char16_t* Chars, int32_t CharCount) const override;
  int32_t GetBytes(const char16_t* Chars, int32_t CharCount, uint8_t* Bytes,
                   int32_t ByteCount) const override;
  int32_t GetCharCount(const uint8_t* Bytes, int32_t ByteCount) const override;
  int32_t GetChars(const uint8_t* Bytes, int32_t ByteCount, char16_t* Chars,
                   int32_t CharCount) const override;
  uint32_t CodePage() const override;
  // e.g. "932  (日本語 (シフト JIS))"
  std::u16string EncodingName() const override;
  std::unique_ptr<TEncoding> Clone() const override;
  int32_t GetMaxByteCount(int32_t CharCount) const override;
  int32_t GetMaxCharCount(int32_t ByteCount) const override;
  // Empty: code pages write no mark.
  std::vector<uint8_t> GetPreamble() const override;

 protected:
  TCodePageEncoding(const TCodePageEncoding&) = delete;

 private:
  const TCodePageInfo& FInfo;
  // Converters keep state between calls; every call resets them.
  UConverter* FDecoder = nullptr;
  UConverter* FEncoder = nullptr;
};

// UTF-8 with the mark EF BB BF as its preamble.
class TUTF8Encoding : public TCodePageEncoding {
 public:
  TUTF8Encoding();
  std::unique_ptr<TEncoding> Clone() const override;
  int32_t GetMaxByteCount(int32_t CharCount) const override;
  std::vector<uint8_t> GetPreamble() const override;
};

}  // namespace kanasoe
