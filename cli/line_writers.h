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

class DocumentWriter : public LineWriter {
 public:
  explicit DocumentWriter(std::ostream& out) : out_(out) {}
  bool Ok() const override { return static_cast<bool>(out_); }
  // Writes what ends the document; `anyInput` says whether an input was
  // read, so that a page or document is complete even when it has no lines.
  virtual void Finish(bool anyInput) { (void)anyInput; }
  // What goes before everything written to the stream, known only after
  // Finish (an RTF's tables).
  virtual std::string Prefix() { return {}; }
  // A new input starts (JSON counts lines per input).
  virtual void StartInput() {}
  // The lines now come from a document (an RTF \line inside a line is then
  // written "\n" in bracketed UTF-8), not from a UTF-8 stream.
  bool FromDocument = false;

 protected:
  std::ostream& out_;
};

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
