/*
 * Converts between bytes and UTF-16 through two ICU converters per object, one for each direction.
 * Callers can ask a counting method for the size, then pass a buffer of that size to the matching
 * conversion method, which throws if the buffer is too small. Even the const methods change
 * converter state.
 */
#include "encoding/code_page_encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <string>

namespace kanasoe {
namespace {

// Resolves code page 0 before the lookup, so the entry, and later CodePage() and Clone(), carry
// the real number.
const TCodePageInfo& InfoFor(uint32_t codePage) {
  if (codePage == kCodePageSystemDefault) codePage = SystemCodePage();
  const TCodePageInfo* info = FindCodePage(codePage);
  if (info == nullptr)
    throw EEncodingError("no converter for code page " + std::to_string(codePage));
  return *info;
}

// Every undecodable sequence becomes one U+FFFD (ICU would give U+001A for
// some single bytes).
void ReplaceUndecodable(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                        UConverterCallbackReason reason, UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) return;  // reset, close, clone: nothing to write
  // ICU calls in with the failure already in error. Unless it is cleared, the conversion stops at
  // the bad sequence instead of going on behind it.
  static const UChar kReplacement = 0xFFFD;
  *error = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, error);
}

// The caller owns the converter and must close it with ucnv_close.
UConverter* OpenConverter(const char* name) {
  UErrorCode error = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(name, &error);
  if (U_FAILURE(error) || converter == nullptr)
    throw EEncodingError(std::string("cannot open converter ") + name + ": " + u_errorName(error));
  return converter;
}

UConverter* OpenDecoder(const char* name) {
  UConverter* converter = OpenConverter(name);
  UErrorCode error = U_ZERO_ERROR;
  ucnv_setToUCallBack(converter, ReplaceUndecodable, nullptr, nullptr, nullptr, &error);
  return converter;
}

UConverter* OpenEncoder(const char* name, bool utf8) {
  UConverter* converter = OpenConverter(name);
  // Best fit, as Windows does: ¥ -> 5C, U+301C -> 8160 in Shift_JIS,
  // half-width katakana -> full-width in ISO-2022-JP.
  ucnv_setFallback(converter, true);
  // UTF-8 can write every character, so only unpaired surrogates are substituted there, and ICU's
  // own U+FFFD stays in place.
  if (!utf8) {
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setSubstChars(converter, "?", 1, &error);
  }
  return converter;
}

// Overflow is tested first because ICU counts it among the failures, and it needs its own
// exception. The counting methods pass the length as its own capacity, so for them only real
// failures throw.
int32_t CheckConversion(UErrorCode error, int32_t length, int32_t capacity, const char* what) {
  if (error == U_BUFFER_OVERFLOW_ERROR || length > capacity)
    throw EArgumentOutOfRangeException(std::string(what) + " buffer too small");
  if (U_FAILURE(error))
    throw EEncodingError(std::string(what) + " conversion failed: " + u_errorName(error));
  return length;
}

}  // namespace

TCodePageEncoding::TCodePageEncoding(uint32_t codePage)
    : TEncoding(false, 1), FInfo(InfoFor(codePage)) {
  FDecoder = OpenDecoder(FInfo.DecoderName);
  try {
    FEncoder = OpenEncoder(FInfo.EncoderName, FInfo.CodePage == kCodePageUTF8);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the decoder is closed
    // here.
    ucnv_close(FDecoder);
    throw;
  }
  FMaxCharSize = ucnv_getMaxCharSize(FEncoder);
  FIsSingleByte = FMaxCharSize == 1;
}

TCodePageEncoding::~TCodePageEncoding() {
  ucnv_close(FDecoder);
  ucnv_close(FEncoder);
}

int32_t TCodePageEncoding::GetCharCount(const uint8_t* Bytes, int32_t ByteCount) const {
  CheckBuffer(Bytes, ByteCount, "byte");
  if (ByteCount == 0) return 0;
  UErrorCode error = U_ZERO_ERROR;
  // With no destination ICU only measures, and reports overflow as the normal outcome. In code
  // page 932 the bytes 88 9F give 1.
  const int32_t length = ucnv_toUChars(FDecoder, nullptr, 0,
                                       reinterpret_cast<const char*>(Bytes), ByteCount, &error);
  if (error == U_BUFFER_OVERFLOW_ERROR || error == U_STRING_NOT_TERMINATED_WARNING)
    error = U_ZERO_ERROR;
  return CheckConversion(error, length, length, "decoding");
}

int32_t TCodePageEncoding::GetChars(const uint8_t* Bytes, int32_t ByteCount, char16_t* Chars,
                                    int32_t CharCount) const {
  CheckBuffer(Bytes, ByteCount, "byte");
  CheckBuffer(Chars, CharCount, "character");
  if (ByteCount == 0) return 0;
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length =
      ucnv_toUChars(FDecoder, CharCount == 0 ? nullptr : Chars, CharCount,
                    reinterpret_cast<const char*>(Bytes), ByteCount, &error);
  // ICU warns when the text fills the buffer and leaves no room for a NUL; the text is still
  // complete. With room to spare, it writes a NUL behind the text that the returned length leaves
  // out.
  if (error == U_STRING_NOT_TERMINATED_WARNING) error = U_ZERO_ERROR;
  return CheckConversion(error, length, CharCount, "decoding");
}

// The count includes escape sequences. One kanji in ISO-2022-JP takes 8 bytes: 3 to switch to
// kanji, 2 for the character, 3 to switch back.
int32_t TCodePageEncoding::GetByteCount(const char16_t* Chars, int32_t CharCount) const {
  CheckBuffer(Chars, CharCount, "character");
  if (CharCount == 0) return 0;
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length = ucnv_fromUChars(FEncoder, nullptr, 0, Chars, CharCount, &error);
  if (error == U_BUFFER_OVERFLOW_ERROR || error == U_STRING_NOT_TERMINATED_WARNING)
    error = U_ZERO_ERROR;
  return CheckConversion(error, length, length, "encoding");
}

int32_t TCodePageEncoding::GetBytes(const char16_t* Chars, int32_t CharCount, uint8_t* Bytes,
                                    int32_t ByteCount) const {
  CheckBuffer(Chars, CharCount, "character");
  CheckBuffer(Bytes, ByteCount, "byte");
  if (CharCount == 0) return 0;
  UErrorCode error = U_ZERO_ERROR;
  // Each call starts and ends in the initial shift state, so text encoded in pieces can come out
  // longer than in one call: two kanji take 10 bytes together but 16 apart.
  const int32_t length =
      ucnv_fromUChars(FEncoder, ByteCount == 0 ? nullptr : reinterpret_cast<char*>(Bytes),
                      ByteCount, Chars, CharCount, &error);
  if (error == U_STRING_NOT_TERMINATED_WARNING) error = U_ZERO_ERROR;
  return CheckConversion(error, length, ByteCount, "encoding");
}

uint32_t TCodePageEncoding::CodePage() const { return FInfo.CodePage; }

std::u16string TCodePageEncoding::EncodingName() const {
  return CodePageDisplayName(FInfo.CodePage);
}

// The clone opens its own converters and shares no conversion state with this object.
std::unique_ptr<TEncoding> TCodePageEncoding::Clone() const {
  return std::make_unique<TCodePageEncoding>(FInfo.CodePage);
}

int32_t TCodePageEncoding::GetMaxByteCount(int32_t CharCount) const {
  if (CharCount < 0) throw EArgumentOutOfRangeException("character count is negative");
  // Widened to 64 bits before the arithmetic, so a huge count reaches CheckedCount without
  // wrapping.
  return CheckedCount((int64_t{CharCount} + 1) * FMaxCharSize, "byte count");
}

int32_t TCodePageEncoding::GetMaxCharCount(int32_t ByteCount) const {
  if (ByteCount < 0) throw EArgumentOutOfRangeException("byte count is negative");
  return CheckedCount(int64_t{ByteCount} + 1, "character count");
}

std::vector<uint8_t> TCodePageEncoding::GetPreamble() const { return {}; }

TUTF8Encoding::TUTF8Encoding() : TCodePageEncoding(kCodePageUTF8) {}

// The inherited Clone would build a plain TCodePageEncoding, whose empty preamble loses the mark.
std::unique_ptr<TEncoding> TUTF8Encoding::Clone() const {
  return std::make_unique<TUTF8Encoding>();
}

int32_t TUTF8Encoding::GetMaxByteCount(int32_t CharCount) const {
  if (CharCount < 0) throw EArgumentOutOfRangeException("character count is negative");
  // Three bytes per UTF-16 unit is enough, as a four-byte character takes two units. Ten units
  // give 33.
  return CheckedCount((int64_t{CharCount} + 1) * 3, "byte count");
}

std::vector<uint8_t> TUTF8Encoding::GetPreamble() const { return {0xEF, 0xBB, 0xBF}; }

}  // namespace kanasoe
