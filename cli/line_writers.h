// The ways kanasoe-cli writes annotated lines, each as the matching whole-
// document writer would: brackets as UTF-8, the window's two save formats
// (UTF-16 text, RTF with coloured readings) and the three ruby formats.
// Each writes to an ostream as the lines come; the window's RTF, whose
// tables come first but are known only at the end, gives them as a prefix.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/annotate_stream.h"
#include "documents/document.h"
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
