// Where a pass's annotated text goes, a line (or a piece of a long line) at
// a time: every output format is one writer of this kind, whether the lines
// come straight from the pass or from a document's record afterwards.
//
//   std::ostringstream out;
//   auto writer = MakeSavedFileWriter("a.rtf", settings, out);  // format_writers.h
//   for (size_t i = 0; i < state.AfterRubiSL.size(); ++i) {
//     writer->Piece(state, i);
//     writer->LineEnd("\n");
//   }
//   writer->Finish(true);                       // all this is WriteRecord(state, *writer)
//   std::string bytes = writer->Prefix() + out.str();
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/annotation.h"

namespace kanasoe {

class LineWriter {
 public:
  virtual ~LineWriter() = default;
  // Line `line` of `state`: its text as annotated (AfterRubiSL), as the
  // pass read it (BeforeRubiSL) and what the pass recorded for it. A long
  // line from a stream comes in the pieces the reading service reads it in,
  // each as a state of its own.
  virtual void Piece(const AnnotationState& state, std::size_t line) = 0;
  // The line has ended with `lineBreak` ("\r\n", "\r" or "\n"; empty when
  // the input ended without one).
  virtual void LineEnd(std::string_view lineBreak) = 0;
  // False once the output has failed: the input is then not read further.
  virtual bool Ok() const { return true; }
};

// A writer of one output format to a stream.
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

}  // namespace kanasoe
