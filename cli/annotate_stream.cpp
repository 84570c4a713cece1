#include "cli/annotate_stream.h"

#include <optional>

#include "base/utf.h"
#include "cli/stream_lines.h"
#include "readings/sentence_splitter.h"

namespace kanasoe::cli {

namespace {

// Sets a stream's exception mask for a while and puts the caller's back
// however the reading ends, a thrown std::bad_alloc included.
class ExceptionMask {
 public:
  ExceptionMask(std::istream& in, std::ios::iostate mask) : in_(in), saved_(in.exceptions()) {
    in.exceptions(mask);
  }
  ~ExceptionMask() {
    try {
      in_.exceptions(saved_);
    } catch (const std::ios_base::failure&) {
      // The mask is back; the state it objects to stays for the caller to see.
    }
  }
  ExceptionMask(const ExceptionMask&) = delete;
  ExceptionMask& operator=(const ExceptionMask&) = delete;

 private:
  std::istream& in_;
  const std::ios::iostate saved_;
};

// Annotates the line of `bytes`, decoded already into `text` when it was read ahead.
bool AnnotateLine(std::string_view bytes, std::optional<std::u16string> text, size_t offset,
                  const std::string& name, const AnnotationSettings& settings,
                  const DictionaryMatcher& words, IFELanguage& service, LineWriter& writer,
                  StreamResult& result, StreamLines& next) {
  size_t bad = 0;
  if (!text) text = Utf8ToUtf16(bytes, &bad);
  if (!text) {
    result.Ok = false;
    result.Error = name + ": invalid UTF-8 at byte offset " + std::to_string(offset + bad);
    return false;
  }
  // A long line goes through in the pieces the reading service reads it in,
  // so that memory stays bounded by a piece, not by the line.
  const std::u16string_view line = *text;
  // Its pieces, then the lines after it, are read ahead on another processor.
  service.ForeseeInHand(line);
  next.Foresee(service);
  for (size_t begin = 0, end = 0; begin < line.size() || begin == 0; begin = end) {
    end = PieceEnd(line, begin);
    result.Failures += AnnotatePiece(std::u16string(line.substr(begin, end - begin)), settings,
                                     words, service, writer);
    if (end >= line.size()) break;
  }
  return true;
}

}  // namespace

StreamResult AnnotateStream(std::istream& in, const std::string& name,
                            const AnnotationSettings& settings, IFELanguage& service,
                            LineWriter& writer, bool readAhead) {
  StreamResult result;
  const DictionaryMatcher words(settings.Dic);  // gathered once for every line
  // Memory running out inside getline must not pass for the end of the input.
  const ExceptionMask mask(in, std::ios::badbit);
  // Lines are read ahead only for a service that uses them.
  StreamLines lines(in, readAhead && service.ReadsAhead());
  std::string chunk;
  std::optional<std::u16string> decoded;  // the chunk, when it was decoded ahead
  bool hadLf = false;
  size_t offset = 0;  // of `chunk` in the input
  bool first = true;
  try {
  while (writer.Ok() && lines.Next(chunk, hadLf, decoded)) {  // stop once the output fails
    if (first && chunk.rfind("\xEF\xBB\xBF", 0) == 0) {
      chunk.erase(0, 3);
      offset = 3;
      decoded.reset();
    }
    first = false;
    // A lone CR also ends a line; CR LF ends one line.
    size_t start = 0;
    while (true) {
      const size_t cr = chunk.find('\r', start);
      const bool last = cr == std::string::npos;
      const size_t end = last ? chunk.size() : cr;
      if (!AnnotateLine(std::string_view(chunk).substr(start, end - start),
                        last && start == 0 ? std::move(decoded) : std::nullopt, offset + start,
                        name, settings, words, service, writer, result, lines))
        return result;
      if (last) {
        writer.LineEnd(hadLf ? "\n" : "");
        break;
      }
      const bool crlf = hadLf && cr + 1 == chunk.size();
      writer.LineEnd(crlf ? "\r\n" : "\r");
      start = cr + 1;
      if (crlf || (start == chunk.size() && !hadLf)) break;  // no line after a final break
    }
    offset += chunk.size() + (hadLf ? 1 : 0);
  }
  } catch (const std::ios_base::failure&) {
    result.Ok = false;
    result.Error = name + ": read error";
  }
  in.clear();
  return result;
}

}  // namespace kanasoe::cli
