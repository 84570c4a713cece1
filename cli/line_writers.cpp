/*
 * Chooses one writer by tests in order: JSON goes first whatever else is set, then the kinds
 * without a ruby format, split by file or standard output, and what remains is a ruby format.
 */
#include "cli/line_writers.h"

#include "cli/json_output.h"
#include "documents/format_writers.h"

namespace kanasoe::cli {

std::unique_ptr<DocumentWriter> MakeWriter(const OutputKind& kind, const DocumentSettings& settings,
                                           std::ostream& out) {
  if (kind.Json) return MakeJsonWriter(out);
  if (!kind.Ruby) {
    if (!kind.File) return MakeBracketsWriter(out);
    return MakeSavedFileWriter(kind.FileName, settings, out);
  }
  ruby::RubyStreamOptions options;
  options.Title = kind.Title;
  if (kind.File) options.LineBreak = "\r\n";  // a novel-notation file: CR LF after every line
  return MakeRubyWriter(*kind.Ruby, std::move(options), out);
}

}  // namespace kanasoe::cli
