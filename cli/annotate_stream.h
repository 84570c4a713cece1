// Annotates text line by line, so that memory never grows beyond the longest
// line: UTF-8 from a stream, or a document already decoded.
#pragma once

#include <istream>
#include <string>
#include <string_view>

#include "engine/annotation.h"

namespace kanasoe::cli {

struct StreamResult {
  bool Ok = true;
  std::string Error;  // names the input and the byte offset of bad UTF-8
  int Failures = 0;   // runs that got no reading
};

// Where the annotated lines go, a piece at a time: a long line from a stream
// comes in the pieces the reading service reads it in.
class LineWriter {
 public:
  virtual ~LineWriter() = default;
  // `piece` as annotated, with what the pass recorded for it (as line 0).
  virtual void Piece(const std::u16string& piece, const AnnotationState& state) = 0;
  // The line has ended with `lineBreak` ("\r\n", "\r" or "\n"; empty when
  // the input ended without one).
  virtual void LineEnd(std::string_view lineBreak) = 0;
  // False once the output has failed: the input is then not read further.
  virtual bool Ok() const { return true; }
};

// Each line keeps its own line break (CR LF, CR or LF); a final line break
// starts no further line. A UTF-8 byte-order mark at the start is dropped.
// Running out of memory is not a read error: std::bad_alloc goes through.
// With `readAhead` (a regular file, where reading never waits for a person) a
// few lines are read ahead for the reading service to start on.
StreamResult AnnotateStream(std::istream& in, const std::string& name,
                            const AnnotationSettings& settings, IFELanguage& service,
                            LineWriter& writer, bool readAhead = false);

// The lines of a decoded document (split at CR LF, CR or LF, as SplitLines
// splits), each annotated whole as the window's pass annotates it and ended
// with "\n". Returns the runs that got no reading.
int AnnotateText(std::u16string_view text, const AnnotationSettings& settings,
                 IFELanguage& service, LineWriter& writer);

}  // namespace kanasoe::cli
