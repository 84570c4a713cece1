// kanasoe-cli --format pdf: the annotated text set on pages, the readings
// above the kanji (or at their right in vertical writing).
#pragma once

#include "cli/cli_options.h"
#include "documents/document.h"

namespace kanasoe::cli {

// Annotates every input as one document and writes it as a PDF to
// options.OutputFile, or to standard output. Returns the exit status: 0, or
// 1 when an input could not be read or the PDF not written (nothing is
// written then).
int WritePdfOutput(const Options& options, const DocumentSettings& settings, IFELanguage& service);

}  // namespace kanasoe::cli
