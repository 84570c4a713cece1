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
  if (detected != kEncodingUTF8 && IsMultiByteUtf8(file)) return kEncodingUTF8;
  return detected;
}

}  // namespace kanasoe
