/*
 * Turns the character-set numbers found in RTF into code pages, and bytes in those code pages into
 * UTF-16. Decode gets its converter from ConverterFor, which opens it under the name
 * IcuNameForCodePage gives and keeps it in converters_ for later calls. Decode changes the state
 * of that shared converter, so one ByteDecoder must not be used by two threads at once. The two
 * charset and lead-byte functions hold no state and can be called in any order.
 */
#include "rtf/code_page.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

namespace kanasoe::rtf {

int CodePageFromCharset(int charset) {
  switch (charset) {
    case 0: return 1252;    // ANSI
    case 2: return 1252;    // Symbol: keep the bytes' Latin-1 shape
    case 77: return 10000;  // Mac Roman
    case 78: return 10001;  // Mac Japanese
    case 79: return 10003;  // Mac Korean
    case 80: return 10008;  // Mac Simplified Chinese
    case 81: return 10002;  // Mac Traditional Chinese
    case 128: return 932;   // Shift_JIS
    case 129: return 949;   // Hangul
    case 130: return 1361;  // Johab
    case 134: return 936;   // GB2312
    case 136: return 950;   // Big5
    case 161: return 1253;  // Greek
    case 162: return 1254;  // Turkish
    case 163: return 1258;  // Vietnamese
    case 177: return 1255;  // Hebrew
    case 178:
    case 179:
    case 180:
    case 181: return 1256;  // Arabic
    case 186: return 1257;  // Baltic
    case 204: return 1251;  // Cyrillic
    case 222: return 874;   // Thai
    case 238: return 1250;  // Eastern European
    case 254: return 437;   // PC 437
    case 255: return 850;   // OEM
    default: return 0;
  }
}

bool IsLeadByte(int codePage, unsigned char byte) {
  switch (codePage) {
    case 932:
    case 10001:
      // The gap from 0xA0 to 0xDF holds the half-width katakana, which are single bytes: 0x83
      // takes a second byte, 0xB1 does not.
      return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
    case 1361:
    case 10002:
    case 10003:
    case 10008:
      return byte >= 0x81 && byte <= 0xFE;
    default:
      return false;
  }
}

const char* IcuNameForCodePage(int codePage) {
  switch (codePage) {
    case 932:
    case 10001:  // ICU has no Mac Japanese table; its kanji agree with cp932
      return "windows-31j";
    case 936:
    case 10008:
      return "windows-936";
    case 949:
    case 1361:
    case 10003:
      return "windows-949";
    case 950:
    case 10002:
      return "windows-950";
    case 874: return "windows-874";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 10000: return "macintosh";
    case 10006: return "x-mac-greek";
    case 10007: return "x-mac-cyrillic";
    case 10029: return "x-mac-ce";
    case 10081: return "x-mac-turkish";
    case 437: return "ibm-437";
    case 850: return "ibm-850";
    case 20932: return "euc-jp-2007";
    case 65001: return "UTF-8";
    default: return "windows-1252";
  }
}

ByteDecoder::ByteDecoder() = default;
ByteDecoder::~ByteDecoder() = default;

void ByteDecoder::Close::operator()(UConverter* converter) const { ucnv_close(converter); }

UConverter* ByteDecoder::ConverterFor(int codePage) {
  // The key is the page asked for, not the ICU name, so 936 and 10008 each open their own
  // converter. The stored pointer may be null, which saves trying again after both opens failed.
  auto found = converters_.find(codePage);
  if (found != converters_.end()) return found->second.get();
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(IcuNameForCodePage(codePage), &status);
  if (U_FAILURE(status) || converter == nullptr) {
    status = U_ZERO_ERROR;
    converter = ucnv_open("windows-1252", &status);
  }
  if (converter != nullptr) {
    status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
  }
  // The map owns the converter; the raw pointer returned is good for as long as this decoder
  // lives.
  converters_.emplace(codePage, std::unique_ptr<UConverter, Close>(converter));
  return converter;
}

void ByteDecoder::Decode(int codePage, std::string_view bytes, std::u16string& out) {
  if (bytes.empty()) return;
  UConverter* converter = ConverterFor(codePage);
  if (converter == nullptr) {
    // With no converter at all, a byte becomes the unit of the same value: 0xE9 gives U+00E9.
    for (unsigned char byte : bytes) out.push_back(byte);
    return;
  }
  ucnv_resetToUnicode(converter);
  const std::size_t start = out.size();
  // Three bytes appended to five units make room for 5 + 6 + 4 = 15; the surplus is cut off after
  // the conversion.
  out.resize(start + bytes.size() * 2 + 4);  // never more than two units a byte
  UChar* target = reinterpret_cast<UChar*>(out.data() + start);
  UChar* const targetLimit = reinterpret_cast<UChar*>(out.data() + out.size());
  const char* source = bytes.data();
  UErrorCode status = U_ZERO_ERROR;
  // Flushing tells ICU that no more input follows, so a lead byte at the very end counts as
  // truncated instead of waiting for its partner.
  ucnv_toUnicode(converter, &target, targetLimit, &source, bytes.data() + bytes.size(), nullptr,
                 /*flush=*/true, &status);
  // ICU has moved target just past the last unit written, and that gives the true length.
  out.resize(static_cast<std::size_t>(target - reinterpret_cast<UChar*>(out.data())));
  // ICU marks some bad bytes with the SUB control; show them all alike.
  for (std::size_t i = start; i < out.size(); ++i) {
    if (out[i] == 0x1A) out[i] = 0xFFFD;
  }
}

}  // namespace kanasoe::rtf
