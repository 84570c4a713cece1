// The codec base the document loader and the rich-text box work with: bytes
// on one side, UTF-16 code units on the other. Derived codecs implement the
// counting and converting operations; the base adds whole-buffer helpers that
// size their result by the counts.
//
// Errors: a caller's mistake throws EArgumentOutOfRangeException (a
// std::out_of_range, the usage error); a converter ICU cannot give throws
// EEncodingError. Undecodable bytes are no error: they become U+FFFD.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kanasoe {

// A count, index or value outside what an operation accepts (a negative
// count, a buffer too small, an invalid code point).
class EArgumentOutOfRangeException : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// A codec that cannot be set up (unknown code page, converter missing).
class EEncodingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TEncoding {
 public:
  virtual ~TEncoding() = default;

  // The virtual operations, in the order codecs have always listed them.
  // Counts are signed 32-bit; a count returned by GetByteCount/GetCharCount
  // is exactly what GetBytes/GetChars write for the same input.
  virtual int32_t GetByteCount(const char16_t* Chars, int32_t CharCount) const = 0;
  virtual int32_t GetBytes(const char16_t* Chars, int32_t CharCount, uint8_t* Bytes,
                           int32_t ByteCount) const = 0;
  virtual int32_t GetCharCount(const uint8_t* Bytes, int32_t ByteCount) const = 0;
  virtual int32_t GetChars(const uint8_t* Bytes, int32_t ByteCount, char16_t* Chars,
                           int32_t CharCount) const = 0;
  // 0xFFFFFFFF when the codec has no code page number.
  virtual uint32_t CodePage() const;
  // The name shown in the encoding label, e.g. u"1200  (Unicode)".
  virtual std::u16string EncodingName() const;
  virtual std::unique_ptr<TEncoding> Clone() const = 0;
  virtual int32_t GetMaxByteCount(int32_t CharCount) const = 0;
  virtual int32_t GetMaxCharCount(int32_t ByteCount) const = 0;
  // The byte-order mark written before saved text; empty when there is none.
  virtual std::vector<uint8_t> GetPreamble() const = 0;

  bool IsSingleByte() const { return FIsSingleByte; }
  int32_t MaxCharSize() const { return FMaxCharSize; }

  // Whole-buffer helpers. A leading U+FEFF decodes like any other character.
  std::u16string GetString(std::span<const uint8_t> Bytes) const;
  std::vector<uint8_t> GetBytes(std::u16string_view Text) const;
  static std::vector<uint8_t> Convert(const TEncoding& Source, const TEncoding& Destination,
                                      std::span<const uint8_t> Bytes);

 protected:
  TEncoding(bool isSingleByte, int32_t maxCharSize)
      : FIsSingleByte(isSingleByte), FMaxCharSize(maxCharSize) {}
  TEncoding(const TEncoding&) = default;
  TEncoding& operator=(const TEncoding&) = delete;

  // Raise EArgumentOutOfRangeException for a negative count or a missing
  // buffer that should hold `count` elements.
  static void CheckBuffer(const void* buffer, int32_t count, const char* what);
  // Narrows a computed count to 32 bits, raising when it does not fit.
  static int32_t CheckedCount(int64_t count, const char* what);

  bool FIsSingleByte;
  int32_t FMaxCharSize;
};

}  // namespace kanasoe
