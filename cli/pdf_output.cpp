#include "cli/pdf_output.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "base/file_access.h"
#include "cli/cli_errors.h"
#include "cli/input_text.h"
#include "cli/pdf_module.h"
#include "base/spooled_bytes.h"
#include "base/utf.h"
#include "cli/annotate_stream.h"
#include "documents/pass_driver.h"
#include "ruby/ruby_text.h"

namespace kanasoe::cli {

namespace {

// The PDF writer from its module, looked for in the library folder it is
// installed to, then beside the program (the build tree); both are found
// from where the program itself is, never from the environment. Null with
// `error` when it cannot be loaded. The module stays loaded: Qt's threads
// may still run in it.
PdfPagesMaker LoadPdfPages(std::string& error) {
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
  auto* maker = reinterpret_cast<PdfPagesMaker>(dlsym(handle, kPdfPagesSymbol));
  if (!maker) error = module.string() + " has no PDF writer";
  return maker;
}

// The pass's lines to the pages, piece by piece: a long line from a stream
// is laid out as it comes, never held whole.
class PdfLineWriter : public LineWriter {
 public:
  explicit PdfLineWriter(PdfPages& pages) : pages_(pages) {}

  // A line's pieces go on as they come, ended by LineEnd; a long piece (a
  // file's line comes whole) goes in parts of about kPartUnits.
  void Piece(const AnnotationState& state, std::size_t line) override {
    ruby::RubyLine annotated = ruby::LineFromAnnotations(state.AfterRubiSL[line], state.Runs(line));
    for (ruby::Segment& segment : annotated) {
      if (segment.IsRuby()) {
        Add(std::move(segment));
        continue;
      }
      const std::u16string_view text = segment.Base;
      for (size_t at = 0; at < text.size();) {
        const size_t end = PartEnd(text, at);
        Add({std::u16string(text.substr(at, end - at)), {}});
        at = end;
      }
    }
  }
  void LineEnd(std::string_view) override { Send(true); }
  bool Ok() const override { return error_.empty(); }
  // Why the pages stopped; empty while they go on.
  const std::string& Error() const { return error_; }

 private:
  static constexpr size_t kPartUnits = 4096;

  // Where a part of plain text that starts at `at` may end: never inside a
  // pair of surrogates or a word of Latin letters (the layout keeps those
  // whole within a part).
  static size_t PartEnd(std::u16string_view text, size_t at) {
    if (text.size() - at <= kPartUnits) return text.size();
    auto inWord = [](char16_t c) { return c < 0x3000 && (std::isalnum(c & 0x7F) || c >= 0xC0); };
    size_t end = at + kPartUnits;
    for (size_t back = 0; back < 64 && end > at + 1 && inWord(text[end - 1]) && inWord(text[end]); ++back) --end;
    if (IsLowSurrogate(text[end])) --end;
    return end;
  }

  void Add(ruby::Segment segment) {
    pendingUnits_ += segment.Base.size() + segment.Reading.size();
    pending_.push_back(std::move(segment));
    if (pendingUnits_ >= kPartUnits) Send(false);
  }

  // The last part waits for the line's end, so that a line of one part (most
  // lines) goes as one.
  void Send(bool endsLine) {
    if (error_.empty() && !pages_.AddPiece(std::move(pending_), endsLine, error_) && error_.empty())
      error_ = "cannot draw the PDF";
    pending_.clear();
    pendingUnits_ = 0;
  }

  PdfPages& pages_;
  ruby::RubyLine pending_;
  size_t pendingUnits_ = 0;
  std::string error_;
};

// The pages' title: the output's or the first input's name.
std::string Title(const Options& options, const std::vector<std::string>& files) {
  std::filesystem::path named = options.OutputFile;
  if (named.empty() && files.front() != "-") named = files.front();
  return named.empty() ? "かなそえ" : named.stem().string();
}

// Annotates one input into `writer`; false with `error` when it cannot be read.
bool AnnotateInput(const std::string& file, const AnnotationSettings& pass, IFELanguage& service,
                   PdfLineWriter& writer, int& failures, std::string& error) {
  std::optional<std::u16string> text;
  if (file == "-") {
    InputStart start = PeekInput(std::cin);
    if (!start.IsRtf) {
      ContinuedInput buffer(std::move(start.Bytes), std::cin.rdbuf());
      std::istream in(&buffer);
      const StreamResult result = AnnotateStream(in, "standard input", pass, service, writer);
      failures += result.Failures;
      error = result.Error;
      return result.Ok;
    }
    text = RtfInputText(std::move(start.Bytes), std::cin, error);
  } else {
    text = InputText(file, error);
  }
  if (!text) return false;
  DocumentTextInput input(*text);
  failures += RunPass(input, pass, service, writer).Failures;
  return true;
}

}  // namespace

int WritePdfOutput(const Options& options, const DocumentSettings& settings, IFELanguage& service) {
  std::string error;
  // Before the inputs are read and annotated: a long run must not end in
  // finding there is no writer, or no font.
  const PdfPagesMaker makePages = LoadPdfPages(error);
  if (!makePages) {
    std::cerr << "kanasoe-cli: cannot write PDF: " << error << "\n";
    return 1;
  }
  std::vector<std::string> files = options.Files;
  if (files.empty()) files.push_back("-");
  // The pages go to a temporary file as they fill, and into place (or to
  // standard output) once every input has been read.
  std::optional<SpooledBytes> spooled;
  try {
    if (!options.OutputFile.empty()) CheckReplaceable(options.OutputFile);
    spooled.emplace(options.OutputFile.empty() ? std::filesystem::path("standard output")
                                               : std::filesystem::path(options.OutputFile));
  } catch (const FileError& e) {
    std::cerr << "kanasoe-cli: " << FileErrorMessage(e) << "\n";
    return 1;
  }
  const std::unique_ptr<PdfPages> pages(makePages(options.Page, Title(options, files), spooled->Stream(), error));
  if (!pages) {
    std::cerr << "kanasoe-cli: cannot write the PDF: " << error << "\n";
    return 1;
  }
  PdfLineWriter writer(*pages);
  const AnnotationSettings pass = settings.ForPass();
  int failures = 0;
  for (const auto& file : files) {
    if (!AnnotateInput(file, pass, service, writer, failures, error)) {
      std::cerr << "kanasoe-cli: " << error << "\n";
      return 1;  // nothing is written for a part of the input
    }
    if (!writer.Ok()) break;
  }
  if (failures > 0) std::cerr << "kanasoe-cli: " << failures << " kanji runs got no reading\n";
  if (!writer.Ok() || !pages->Finish(error)) {
    std::cerr << "kanasoe-cli: cannot write the PDF: " << (writer.Ok() ? error : writer.Error()) << "\n";
    return 1;
  }
  try {
    spooled->Stream().flush();
    const bool spoolOk = spooled->Stream().good();
    if (options.OutputFile.empty()) {
      std::cout.flush();
      if (!spoolOk || !spooled->CopyTo(STDOUT_FILENO)) {
        std::cerr << "kanasoe-cli: cannot write to standard output: " << std::strerror(errno) << "\n";
        return 1;
      }
    } else {
      WriteFileAtomically(options.OutputFile, [&](int fd) {
        if (spoolOk) return spooled->CopyTo(fd);
        errno = EIO;
        return false;
      });
    }
  } catch (const FileError& e) {
    std::cerr << "kanasoe-cli: " << FileErrorMessage(e) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace kanasoe::cli
