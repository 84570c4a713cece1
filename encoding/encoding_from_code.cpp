/*
 * Builds a new codec on each call by a switch over the detector's codes, so callers need no codec
 * class but TEncoding. Codes 5 and 6 are both UTF-8 yet need different classes, because the second
 * has a preamble and the first has none.
 */
#include "encoding/encoding_from_code.h"

#include "encoding/code_page_encoding.h"
#include "encoding/encode_detect.h"
#include "encoding/ucs4_encoding.h"
#include "encoding/unicode_encoding.h"

namespace kanasoe {

std::unique_ptr<TEncoding> EncodingFromCode(int32_t code) {
  switch (code) {
    case kEncodingSJIS: return std::make_unique<TCodePageEncoding>(kCodePageShiftJIS);
    case kEncodingEUC: return std::make_unique<TCodePageEncoding>(kCodePageEUCJP);
    case kEncodingJIS: return std::make_unique<TCodePageEncoding>(kCodePageISO2022JP);
    case kEncodingUTF16LE: return std::make_unique<TUnicodeEncoding>(false);
    case kEncodingUTF16BE: return std::make_unique<TUnicodeEncoding>(true);
    case kEncodingUTF8: return std::make_unique<TCodePageEncoding>(kCodePageUTF8);
    case kEncodingUTF8BOM: return std::make_unique<TUTF8Encoding>();
    case kEncodingUTF32LE: return std::make_unique<TUCS4Encoding>();
    case kEncodingUTF32BE: return std::make_unique<TUCS4Encoding>(true);
    // Text detected as UTF-7 is therefore decoded by the system's code page, and a detector code
    // added without a case here lands on it silently.
    default: return std::make_unique<TCodePageEncoding>(kCodePageSystemDefault);
  }
}

}  // namespace kanasoe
