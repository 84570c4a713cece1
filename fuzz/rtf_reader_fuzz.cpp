// Any bytes must read without a crash, a hang or unbounded memory, and what
// is read must survive writing and reading again with the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kanasoe::rtf;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Document document = ReadRtf(bytes);
  (void)LooksLikeRtf(bytes);
  const Document again = ReadRtf(WriteRtf(document));
  if (PlainText(again) != PlainText(document)) std::abort();
  return 0;
}
