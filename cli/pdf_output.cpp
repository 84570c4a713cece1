#include "cli/pdf_output.h"

#include <dlfcn.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "base/file_access.h"
#include "cli/cli_errors.h"
#include "cli/input_text.h"
#include "cli/pdf_module.h"
#include "ruby/ruby_text.h"

namespace kanasoe::cli {

namespace {

// The PDF writer from its module, looked for in the library folder it is
// installed to, then beside the program (the build tree); both are found
// from where the program itself is, never from the environment. Null with
// `error` when it cannot be loaded. The module stays loaded: Qt's threads
// may still run in it.
PdfWriter LoadPdfWriter(std::string& error) {
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) {
    error = "cannot find where kanasoe-cli is: " + failed.message();
    return nullptr;
  }
  const std::filesystem::path dir = program.parent_path();
  std::filesystem::path module = dir / KANASOE_PDF_MODULE_FROM_BINDIR / kPdfModuleFile;
  if (!std::filesystem::exists(module, failed)) module = dir / kPdfModuleFile;
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = why ? why : "cannot load " + module.string();
    return nullptr;
  }
  auto* writer = reinterpret_cast<PdfWriter>(dlsym(handle, kPdfWriterSymbol));
  if (!writer) error = module.string() + " has no PDF writer";
  return writer;
}

}  // namespace

int WritePdfOutput(const Options& options, const DocumentSettings& settings, IFELanguage& service) {
  std::string error;
  // Before the inputs are read and annotated: a long run must not end in
  // finding there is no writer.
  const PdfWriter writePdf = LoadPdfWriter(error);
  if (!writePdf) {
    std::cerr << "kanasoe-cli: cannot write PDF: " << error << "\n";
    return 1;
  }
  std::vector<std::string> files = options.Files;
  if (files.empty()) files.push_back("-");
  ruby::RubyText text;
  int failures = 0;
  for (const auto& file : files) {
    const auto content = file == "-" ? StandardInputText(std::cin, error) : InputText(file, error);
    if (!content) {
      std::cerr << "kanasoe-cli: " << error << "\n";
      return 1;  // nothing is written for a part of the input
    }
    Document document(settings);
    const Lines& annotated = document.Annotate(SplitLines(*content), service);
    failures += document.Annotation().RubiErrCount();
    for (auto& line : ruby::FromAnnotationState(annotated, document.Annotation()))
      text.push_back(std::move(line));
  }
  if (failures > 0) std::cerr << "kanasoe-cli: " << failures << " kanji runs got no reading\n";

  std::filesystem::path named = options.OutputFile;
  if (named.empty() && files.front() != "-") named = files.front();
  const std::string title = named.empty() ? "かなそえ" : named.stem().string();
  std::string pdf;
  if (!writePdf(text, options.Page, title, pdf, error)) {
    std::cerr << "kanasoe-cli: cannot write the PDF: " << error << "\n";
    return 1;
  }
  try {
    if (options.OutputFile.empty()) {
      std::cout.write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    } else {
      WriteFileAtomically(options.OutputFile, pdf);
    }
  } catch (const FileError& e) {
    std::cerr << "kanasoe-cli: " << FileErrorMessage(e) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace kanasoe::cli
