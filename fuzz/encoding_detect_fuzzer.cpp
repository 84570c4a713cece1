// Any bytes give a code from -1 to 9, under every skip set, without reading
// past the sample.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "encoding/encode_detect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // First byte: skip set; the rest: the file.
  const auto skip = static_cast<kanasoe::TEncodeSkip>(data[0] & 0x3F);
  const uint8_t* file = data + 1;
  const auto n = static_cast<int32_t>(size - 1);
  for (kanasoe::TEncodeSkip s : {kanasoe::TEncodeSkip{0}, skip}) {
    const int32_t code = kanasoe::DetectBufferEncoding(file, n, s);
    if (code < -1 || code > 9) std::abort();
    int32_t score = 0;
    kanasoe::IsSJIS(file, n, s, score);
    kanasoe::IsEUC(file, n, s, score);
    kanasoe::IsUTF8(file, n, s, score);
    kanasoe::IsUTF7(file, n, s, score);
    if (score < 0) std::abort();
  }
  // Through a stream with a sample limit taken from the data.
  std::istringstream stream(std::string(reinterpret_cast<const char*>(file), n));
  const int32_t limit = n > 0 ? static_cast<int8_t>(file[0]) : 0;
  const int32_t code = kanasoe::DetectEncoding(stream, limit, skip);
  if (code < -1 || code > 9) std::abort();
  return 0;
}
