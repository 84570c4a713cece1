#include "encoding/file_encoding.h"

#include <algorithm>

#include "base/utf.h"
#include "encoding/encode_detect.h"

namespace kanasoe {

namespace {

// How far zero bytes are looked for: enough lines to tell, little time.
constexpr std::size_t kZeroSample = 64 * 1024;

// UTF-32 in the given byte order: every unit a character, and for that the
// top byte zero and the next at most 0x10.
bool LooksLikeUtf32(std::span<const uint8_t> s, bool bigEndian) {
  if (s.size() < 4) return false;
  for (std::size_t i = 0; i + 4 <= s.size(); i += 4) {
    const uint8_t top = bigEndian ? s[i] : s[i + 3], next = bigEndian ? s[i + 1] : s[i + 2];
    if (top != 0 || next > 0x10) return false;
  }
  return true;
}

// UTF-16: zero bytes there, and all on one side of the code units.
int32_t Utf16ByZeroBytes(std::span<const uint8_t> s) {
  std::size_t even = 0, odd = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == 0) ++(i % 2 == 0 ? even : odd);
  if (even > 0 && odd == 0) return kEncodingUTF16BE;
  if (odd > 0 && even == 0) return kEncodingUTF16LE;
  return kEncodingUnknown;
}

// Whether `tail`, a lead byte and the continuation bytes after it, is the
// start of a character that the end of the file cut short.
bool IsCutCharacter(std::span<const uint8_t> tail) {
  const uint8_t lead = tail[0];
  const std::size_t needs = lead >= 0xC2 && lead <= 0xDF   ? 2
                            : lead >= 0xE0 && lead <= 0xEF ? 3
                            : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                           : 0;
  if (tail.size() >= needs) return false;
  if (tail.size() < 2) return true;
  // The second byte alone rules out overlong forms, surrogates and values above U+10FFFF.
  const uint8_t second = tail[1];
  switch (lead) {
    case 0xE0: return second >= 0xA0;
    case 0xED: return second <= 0x9F;
    case 0xF0: return second >= 0x90;
    case 0xF4: return second <= 0x8F;
    default: return true;
  }
}

// `s` without a character cut short at its very end (a file whose last
// write did not finish, or that was cut by size).
std::span<const uint8_t> WithoutCutLastCharacter(std::span<const uint8_t> s) {
  for (std::size_t back = 1; back <= 3 && back <= s.size(); ++back) {
    if ((s[s.size() - back] & 0xC0) == 0x80) continue;  // a continuation byte
    return IsCutCharacter(s.last(back)) ? s.first(s.size() - back) : s;
  }
  return s;
}

}  // namespace

bool IsMultiByteUtf8(std::span<const uint8_t> s) {
  const std::string_view bytes(reinterpret_cast<const char*>(s.data()), s.size());
  const bool multiByte =
      std::any_of(s.begin(), s.end(), [](uint8_t b) { return b >= 0x80; });
  return multiByte && IsValidUtf8(bytes);
}

int32_t DetectFileEncoding(std::span<const uint8_t> file, int32_t sampleLimit) {
  const int32_t detected = DetectEncoding(file, sampleLimit);
  if (CheckBOM(file.data(), static_cast<int32_t>(std::min<std::size_t>(file.size(), 4)), 0) !=
          kBomNone ||
      detected == kEncodingJIS)
    return detected;
  const std::span<const uint8_t> sample = file.first(std::min(file.size(), kZeroSample));
  if (std::find(sample.begin(), sample.end(), 0) != sample.end()) {
    if (file.size() % 4 == 0) {
      const std::span<const uint8_t> units = sample.first(sample.size() / 4 * 4);
      if (LooksLikeUtf32(units, false)) return kEncodingUTF32LE;
      if (LooksLikeUtf32(units, true)) return kEncodingUTF32BE;
    }
    if (file.size() % 2 == 0)
      if (const int32_t utf16 = Utf16ByZeroBytes(sample); utf16 != kEncodingUnknown) return utf16;
  }
  if (detected != kEncodingUTF8 && IsMultiByteUtf8(WithoutCutLastCharacter(file)))
    return kEncodingUTF8;
  return detected;
}

}  // namespace kanasoe
