// One codec (chosen by KANASOE_FUZZ_CODE, an encoding code) on any bytes:
// decoding and encoding give an answer or raise the codec's own errors, and
// the counts always match what the conversions write.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "encoding/encoding_from_code.h"

namespace {

void Decode(const kanasoe::TEncoding& codec, const uint8_t* data, int32_t n) {
  try {
    const int32_t count = codec.GetCharCount(data, n);
    std::u16string text(static_cast<size_t>(count), u'\0');
    if (codec.GetChars(data, n, text.data(), count) != count) std::abort();
    if (count > codec.GetMaxCharCount(n) && codec.CodePage() != 0xFFFFFFFFu) std::abort();
  } catch (const kanasoe::EArgumentOutOfRangeException&) {
    // UTF-32 values outside Unicode; the only failure decoding has.
    if (codec.CodePage() != 0xFFFFFFFFu) std::abort();
  }
}

void Encode(const kanasoe::TEncoding& codec, const uint8_t* data, size_t size) {
  std::u16string text(size / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  const auto n = static_cast<int32_t>(text.size());
  try {
    const int32_t count = codec.GetByteCount(text.data(), n);
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    if (codec.GetBytes(text.data(), n, bytes.data(), count) != count) std::abort();
    // Unicode codecs give the text back unchanged when it is well formed.
    const uint32_t cp = codec.CodePage();
    if (cp == 1200 || cp == 1201) {
      if (codec.GetString(bytes) != text) std::abort();
    }
  } catch (const kanasoe::EArgumentOutOfRangeException&) {
    // UTF-32 refuses a high surrogate without its low half.
    if (codec.CodePage() != 0xFFFFFFFFu) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto codec = kanasoe::EncodingFromCode(KANASOE_FUZZ_CODE);
  if (size > (1u << 20)) return 0;
  Decode(*codec, data, static_cast<int32_t>(size));
  Encode(*codec, data, size);
  return 0;
}
