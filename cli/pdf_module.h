// The PDF writer is a module of its own, loaded only for --format pdf: the
// filter's every other run starts without Qt's libraries (about 20 ms).
#pragma once

#include <string>

#include "page/page_settings.h"
#include "ruby/ruby_text.h"

namespace kanasoe::cli {

// The module's file name, and where it is looked for: beside the program
// (the build tree) and in the library folder it is installed to.
inline constexpr char kPdfModuleFile[] = "kanasoe-pdf.so";

// Sets `text` on pages as a PDF into `pdf`; false with `error` when Qt cannot
// draw it (memory running out included). Built by the same compiler in the
// same build as the program, so the two agree on these types.
using PdfWriter = bool (*)(const ruby::RubyText& text, const page::PageSettings& settings,
                           const std::string& title, std::string& pdf, std::string& error);
inline constexpr char kPdfWriterSymbol[] = "KanasoeWritePdf";

}  // namespace kanasoe::cli
