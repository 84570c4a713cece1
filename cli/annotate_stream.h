// Annotates UTF-8 from a stream line by line, so that memory never grows
// beyond the longest line (a decoded document: AnnotateText).
#pragma once

#include <istream>
#include <string>
#include <string_view>

#include "documents/annotated_lines.h"
#include "engine/annotation.h"

namespace kanasoe::cli {

struct StreamResult {
  bool Ok = true;
  std::string Error;  // names the input and the byte offset of bad UTF-8
  int Failures = 0;   // runs that got no reading
};

// Each line keeps its own line break (CR LF, CR or LF); a final line break
// starts no further line. A UTF-8 byte-order mark at the start is dropped.
// Running out of memory is not a read error: std::bad_alloc goes through.
// With `readAhead` (a regular file, where reading never waits for a person) a
// few lines are read ahead for the reading service to start on.
StreamResult AnnotateStream(std::istream& in, const std::string& name,
                            const AnnotationSettings& settings, IFELanguage& service,
                            LineWriter& writer, bool readAhead = false);

}  // namespace kanasoe::cli
