#include "cli/annotate_stream.h"

#include "base/utf.h"
#include "engine/sentence_splitter.h"

namespace kanasoe::cli {

namespace {

bool AnnotateLine(std::string_view bytes, size_t offset, std::ostream& out,
                  const std::string& name, const AnnotationSettings& settings,
                  const DictionaryMatcher& words, IFELanguage& service, const LineOutput& output,
                  StreamResult& result) {
  size_t bad = 0;
  auto text = Utf8ToUtf16(bytes, &bad);
  if (!text) {
    result.Ok = false;
    result.Error = name + ": invalid UTF-8 at byte offset " + std::to_string(offset + bad);
    return false;
  }
  // A long line goes through in the pieces the reading service reads it in,
  // so that memory stays bounded by a piece, not by the line.
  const std::u16string_view line = *text;
  for (size_t begin = 0, end = 0; begin < line.size() || begin == 0; begin = end) {
    end = PieceEnd(line, begin);
    Lines lines{std::u16string(line.substr(begin, end - begin))};
    AnnotationState state;
    AnnotateLines(lines, settings, words, service, state);
    result.Failures += state.RubiErrCount;
    out << (output ? output(lines[0], state) : Utf16ToUtf8(lines[0]));
    if (end >= line.size()) break;
  }
  return true;
}

}  // namespace

StreamResult AnnotateStream(std::istream& in, std::ostream& out, const std::string& name,
                            const AnnotationSettings& settings, IFELanguage& service,
                            const LineOutput& output) {
  StreamResult result;
  const DictionaryMatcher words(settings.Dic);  // gathered once for every line
  std::string chunk;
  size_t offset = 0;  // of `chunk` in the input
  bool first = true;
  while (out && std::getline(in, chunk, '\n')) {  // stop once the output fails
    const bool hadLf = !in.eof();
    if (first && chunk.rfind("\xEF\xBB\xBF", 0) == 0) {
      chunk.erase(0, 3);
      offset = 3;
    }
    first = false;
    // A lone CR also ends a line; CR LF ends one line.
    size_t start = 0;
    while (true) {
      const size_t cr = chunk.find('\r', start);
      const bool last = cr == std::string::npos;
      const size_t end = last ? chunk.size() : cr;
      if (!AnnotateLine(std::string_view(chunk).substr(start, end - start), offset + start, out,
                        name, settings, words, service, output, result))
        return result;
      if (last) break;
      const bool crlf = hadLf && cr + 1 == chunk.size();
      out << (crlf ? "\r\n" : "\r");
      start = cr + 1;
      if (crlf) break;
    }
    const bool endedWithCrLf = hadLf && !chunk.empty() && chunk.back() == '\r';
    if (hadLf && !endedWithCrLf) out << '\n';
    offset += chunk.size() + (hadLf ? 1 : 0);
  }
  if (in.bad()) {
    result.Ok = false;
    result.Error = name + ": read error";
  }
  return result;
}

}  // namespace kanasoe::cli
