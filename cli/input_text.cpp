/*
 * Gets input as UTF-16 text, from a named file or from standard input. A stream cannot be rewound,
 * so its first bytes are taken out to tell RTF from plain text and then handed on: either put in
 * front of the rest when the whole input is gathered, or replayed by a stream buffer that
 * continues with the rest. Whoever calls PeekInput must pass its bytes on, or the start of the
 * input is lost. Failures come back as an empty optional with the message in `error`.
 */
#include "cli/input_text.h"

#include <system_error>

#include "base/file_access.h"
#include "base/utf.h"
#include "cli/cli_errors.h"
#include "documents/document_bytes.h"
#include "rtf/rtf_reader.h"

namespace kanasoe::cli {

namespace {

// Enough opening white space to decide on; past it the input is text.
constexpr std::size_t kMostOpening = 4096;

}  // namespace

InputStart PeekInput(std::istream& in) {
  InputStart start;
  std::streambuf* buffer = in.rdbuf();
  std::size_t shown = 0;  // bytes after the mark and the white space
  // Five bytes are the length of RTF's opening "{\rtf".
  while (start.Bytes.size() < kMostOpening && shown < 5) {
    const auto c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) break;
    start.Bytes += static_cast<char>(c);
    // True while the bytes so far are a beginning of the UTF-8 mark, so its three bytes do not
    // count as shown.
    const bool inMark = start.Bytes.size() <= 3 && std::string_view("\xEF\xBB\xBF").starts_with(start.Bytes);
    const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    // Once one byte has counted, white space counts too.
    if (shown > 0 || (!inMark && !space)) ++shown;
  }
  start.IsRtf = rtf::LooksLikeRtf(start.Bytes);
  return start;
}

namespace {

// `start` and the rest of standard input after it, up to kMaxDocumentBytes
// in all; nothing, with `error` naming it, when there is more or reading
// fails.
std::optional<std::string> WholeInput(std::string start, std::istream& rest, std::string& error) {
  std::string bytes = std::move(start);
  char block[65536];
  // The last block is usually short and makes read() fail, yet its bytes count: 70000 bytes come
  // as 65536 and then 4464.
  while (rest.read(block, sizeof block) || rest.gcount() > 0) {
    // Compared with the room left, before appending, so `bytes` never passes the limit and the
    // subtraction cannot wrap.
    if (static_cast<std::size_t>(rest.gcount()) > kMaxDocumentBytes - bytes.size()) {
      error = "standard input: more than " + std::to_string(kMaxDocumentBytes >> 20) +
              " MiB, the most a document may hold";
      return std::nullopt;
    }
    bytes.append(block, static_cast<std::size_t>(rest.gcount()));
  }
  if (rest.bad()) {
    error = "standard input: read error";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::optional<std::u16string> RtfInputText(std::string start, std::istream& rest,
                                           std::string& error) {
  const std::optional<std::string> bytes = WholeInput(std::move(start), rest, error);
  if (!bytes) return std::nullopt;
  return DocumentText(DecodeDocument(*bytes));
}

std::optional<std::u16string> StandardInputText(std::istream& in, std::string& error) {
  InputStart start = PeekInput(in);
  if (start.IsRtf) return RtfInputText(std::move(start.Bytes), in, error);
  const std::optional<std::string> bytes = WholeInput(std::move(start.Bytes), in, error);
  if (!bytes) return std::nullopt;
  // Decoding starts after the mark, so its length is added back to make the offset count from the
  // start of the input.
  const size_t mark = bytes->starts_with("\xEF\xBB\xBF") ? 3 : 0;
  size_t bad = 0;
  auto text = Utf8ToUtf16(std::string_view(*bytes).substr(mark), &bad);
  if (!text) error = "standard input: invalid UTF-8 at byte offset " + std::to_string(mark + bad);
  return text;
}

ContinuedInput::ContinuedInput(std::string start, std::streambuf* rest)
    : start_(std::move(start)), rest_(rest) {
  setg(start_.data(), start_.data(), start_.data() + start_.size());
}

// Serves `start_` first, then refills from `rest_`, which must outlive this object. to_int_type
// keeps a 0xFF byte from looking like the end.
ContinuedInput::int_type ContinuedInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  const std::streamsize got = rest_->sgetn(buffer_, sizeof buffer_);
  if (got <= 0) return traits_type::eof();
  setg(buffer_, buffer_, buffer_ + got);
  return traits_type::to_int_type(*gptr());
}

std::optional<std::u16string> InputText(const std::string& file, std::string& error) {
  try {
    std::optional<std::string> bytes = ReadFileIfExists(file, kMaxDocumentBytes);
    if (bytes) {
      DecodedDocument decoded = DecodeDocument(*bytes);
      bytes.reset();  // the text alone from here on
      if (decoded.IsRtf) return DocumentText(decoded);
      return std::move(decoded.Text);
    }
    error = FileErrorMessage(
        FileReadError(file, std::make_error_code(std::errc::no_such_file_or_directory)));
  } catch (const FileError& e) {
    error = FileErrorMessage(e);
  }
  return std::nullopt;
}

}  // namespace kanasoe::cli
