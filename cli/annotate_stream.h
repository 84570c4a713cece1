// Annotates UTF-8 from a stream line by line, so that memory never grows
// beyond the longest line: the pass driver over the stream's lines.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

#include "documents/line_writer.h"
#include "documents/pass_driver.h"
#include "engine/annotation.h"

namespace kanasoe::cli {

using StreamResult = PassResult;

// Each line keeps its own line break (CR LF, CR or LF); a final line break
// starts no further line. A UTF-8 byte-order mark at the start is dropped.
// Running out of memory is not a read error: std::bad_alloc goes through.
// With `readAhead` (a regular file, where reading never waits for a person) a
// few lines are read ahead for the reading service to start on;
// `expectedUnits` is about how long the text is, when known.
StreamResult AnnotateStream(std::istream& in, const std::string& name,
                            const AnnotationSettings& settings, IFELanguage& service,
                            LineWriter& writer, bool readAhead = false,
                            std::optional<std::size_t> expectedUnits = std::nullopt);

}  // namespace kanasoe::cli
