// kanasoe-cli's work once the dictionary is open: every input annotated line
// by line and written in the chosen format, to standard output as the lines
// come or to the output file (replaced whole, and only when every input was
// read).
#pragma once

#include "cli/cli_options.h"
#include "documents/document.h"

namespace kanasoe::cli {

// Errors and the number of runs without reading go to standard error.
// Returns the exit status: 0, or 1 when an input could not be read or the
// output not written.
int Convert(const Options& options, const DocumentSettings& settings, IFELanguage& service);

}  // namespace kanasoe::cli
