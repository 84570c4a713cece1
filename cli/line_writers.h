// The writer kanasoe-cli's options choose among the formats' writers
// (documents/format_writers.h, and JSON): each writes to an ostream as the
// lines come; the window's RTF, whose tables come first but are known only
// at the end, gives them as a prefix.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "documents/document.h"
#include "documents/line_writer.h"
#include "ruby/ruby_writers.h"

namespace kanasoe::cli {

// What the output is.
struct OutputKind {
  std::optional<ruby::RubyFormat> Ruby;  // nothing: the text with brackets
  bool Json = false;                     // JSON Lines with every run's choice
  bool File = false;                     // to a file (-o): as the window saves
  std::string FileName;                  // the output file, for its format
  std::u16string Title;                  // of an HTML page
};

std::unique_ptr<DocumentWriter> MakeWriter(const OutputKind& kind, const DocumentSettings& settings,
                                           std::ostream& out);

}  // namespace kanasoe::cli
