#include "cli/input_text.h"

#include <iostream>
#include <iterator>
#include <system_error>

#include "base/file_access.h"
#include "base/utf.h"
#include "cli/cli_errors.h"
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

std::optional<std::u16string> InputText(const std::string& file, std::string& error) {
  if (file == "-") {
    const std::string bytes(std::istreambuf_iterator<char>(std::cin), {});
    return StandardInputText(bytes, "standard input", error);
  }
  try {
    if (auto bytes = ReadFileIfExists(file)) return DocumentText(DecodeDocument(*bytes));
    error = FileErrorMessage(
        FileReadError(file, std::make_error_code(std::errc::no_such_file_or_directory)));
  } catch (const FileError& e) {
    error = FileErrorMessage(e);
  }
  return std::nullopt;
}

}  // namespace kanasoe::cli
