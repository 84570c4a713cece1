// kanasoe-cli with --format html, ruby-rtf or novel: the readings set above
// the kanji instead of in brackets behind them.
#pragma once

#include "cli/cli_options.h"
#include "documents/document.h"

namespace kanasoe::cli {

// Annotates every input of `options` (whose RubyOutput is set) and writes
// the result to standard output, or to options.OutputFile as one document.
// Novel notation from standard input is streamed line by line; the other
// formats, and documents, are held whole. Errors and the number of runs
// without reading go to standard error. Returns the exit status: 0, or 1
// when an input could not be read or the output not written.
int WriteRubyOutput(const Options& options, const DocumentSettings& settings,
                    IFELanguage& service);

}  // namespace kanasoe::cli
