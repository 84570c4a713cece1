#include "cli/annotate_stream.h"

#include "cli/stream_lines.h"

namespace kanasoe::cli {

StreamResult AnnotateStream(std::istream& in, const std::string& name,
                            const AnnotationSettings& settings, IFELanguage& service,
                            LineWriter& writer, bool readAhead,
                            std::optional<std::size_t> expectedUnits) {
  // Lines are read ahead only for a service that uses them.
  StreamLines lines(in, name, readAhead && service.ReadsAhead(), expectedUnits);
  return RunPass(lines, settings, service, writer);
}

}  // namespace kanasoe::cli
