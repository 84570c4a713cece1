// Annotates UTF-8 text from a stream line by line, so that memory never grows
// beyond the longest line.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "engine/annotation.h"

namespace kanasoe::cli {

struct StreamResult {
  bool Ok = true;
  std::string Error;  // names the input and the byte offset of bad UTF-8
  int Failures = 0;   // runs that got no reading
};

// Each line keeps its own line break (CR LF, CR or LF). A UTF-8 byte-order
// mark at the start is dropped.
StreamResult AnnotateStream(std::istream& in, std::ostream& out, const std::string& name,
                            const AnnotationSettings& settings, IFELanguage& service);

}  // namespace kanasoe::cli
