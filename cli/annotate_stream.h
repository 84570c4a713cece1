// Annotates UTF-8 text from a stream line by line, so that memory never grows
// beyond the longest line.
#pragma once

#include <functional>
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

// What is written for one annotated line (without its line break), from the
// line and what the pass recorded for it (as line 0).
using LineOutput = std::function<std::string(const std::u16string& line, const AnnotationState& state)>;

// Each line keeps its own line break (CR LF, CR or LF). A UTF-8 byte-order
// mark at the start is dropped. Lines are written as UTF-8 unless `output`
// says otherwise.
StreamResult AnnotateStream(std::istream& in, std::ostream& out, const std::string& name,
                            const AnnotationSettings& settings, IFELanguage& service,
                            const LineOutput& output = {});

}  // namespace kanasoe::cli
