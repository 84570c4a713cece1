#include "cli/input_text.h"

#include "base/utf.h"
#include "documents/document_bytes.h"
#include "rtf/rtf_reader.h"

namespace kanasoe::cli {

std::optional<std::u16string> StandardInputText(std::string_view bytes, const std::string& name,
                                                std::string& error) {
  if (rtf::LooksLikeRtf(bytes)) return DocumentText(DecodeDocument(bytes));
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  const std::size_t start = bytes.starts_with(kMark) ? kMark.size() : 0;
  std::size_t bad = 0;
  std::optional<std::u16string> text = Utf8ToUtf16(bytes.substr(start), &bad);
  if (!text) error = name + ": invalid UTF-8 at byte offset " + std::to_string(start + bad);
  return text;
}

}  // namespace kanasoe::cli
