// Built without Qt: there is no painter for PDF.
#include <iostream>

#include "cli/pdf_output.h"

namespace kanasoe::cli {

int WritePdfOutput(const Options&, const DocumentSettings&, IFELanguage&) {
  std::cerr << "kanasoe-cli: this build cannot write PDF (built without Qt)\n";
  return 1;
}

}  // namespace kanasoe::cli
