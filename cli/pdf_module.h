// The PDF writer is a module of its own, loaded only for --format pdf: the
// filter's every other run starts without Qt's libraries (about 20 ms).
#pragma once

#include <ostream>
#include <string>

#include "page/page_settings.h"
#include "ruby/ruby_text.h"

namespace kanasoe::cli {

// The module's file name, and where it is looked for: beside the program
// (the build tree) and in the library folder it is installed to.
inline constexpr char kPdfModuleFile[] = "kanasoe-pdf.so";

// Lines set on pages as they come, each page written as soon as it is full.
// Errors (Qt cannot draw, memory running out included) come back as false
// with `error`. Built by the same compiler in the same build as the program,
// so the two agree on these types.
class PdfPages {
 public:
  virtual ~PdfPages() = default;
  // A piece of the current line (a long line comes in pieces); `endsLine`
  // ends the line after it.
  virtual bool AddPiece(ruby::RubyLine piece, bool endsLine, std::string& error) noexcept = 0;
  // Writes what ends the file.
  virtual bool Finish(std::string& error) noexcept = 0;
};

// A PDF into `out`, owned by the caller; null with `error` (naming the
// missing font when no font shows Japanese) when it cannot be started.
using PdfPagesMaker = PdfPages* (*)(const page::PageSettings& settings, const std::string& title,
                                    std::ostream& out, std::string& error);
inline constexpr char kPdfPagesSymbol[] = "KanasoeMakePdfPages";

}  // namespace kanasoe::cli
