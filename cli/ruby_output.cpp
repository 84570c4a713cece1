#include "cli/ruby_output.h"

#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <system_error>

#include "base/file_access.h"
#include "base/utf.h"
#include "cli/annotate_document.h"
#include "cli/annotate_stream.h"
#include "ruby/ruby_text.h"

namespace kanasoe::cli {

namespace {

// The page title: the output's or the first input's name, without folder
// and extension.
std::u16string Title(const Options& options) {
  std::filesystem::path named = options.OutputFile;
  if (named.empty() && !options.Files.empty() && options.Files.front() != "-")
    named = options.Files.front();
  const std::string stem = named.stem().string();
  if (auto title = Utf8ToUtf16(stem); title && !title->empty()) return *title;
  return u"かなそえ";
}

class RubyOutput {
 public:
  RubyOutput(const Options& options, const AnnotationSettings& settings, IFELanguage& service)
      : options_(options), settings_(settings), service_(service),
        format_(*options.RubyOutput) {}

  int Run() {
    std::vector<std::string> files = options_.Files;
    if (files.empty()) files.push_back("-");
    for (const auto& file : files) {
      if (file != "-") {
        if (auto bytes = ReadInput(file)) Add(*bytes);
      } else if (format_ == ruby::RubyFormat::Novel && options_.OutputFile.empty()) {
        Stream();
      } else {
        Add(std::string(std::istreambuf_iterator<char>(std::cin), {}));
      }
    }
    Finish();
    if (failures_ > 0)
      std::cerr << "kanasoe-cli: " << failures_ << " kanji runs got no reading\n";
    return status_;
  }

 private:
  void Fail(const std::string& message) {
    std::cout.flush();
    std::cerr << "kanasoe-cli: " << message << "\n";
    status_ = 1;
  }

  std::optional<std::string> ReadInput(const std::string& file) {
    try {
      if (auto bytes = ReadFileIfExists(file)) return bytes;
      Fail(FileReadError(file, std::make_error_code(std::errc::no_such_file_or_directory)).what());
    } catch (const FileError& e) {
      Fail(e.what());
    }
    return std::nullopt;
  }

  // Novel notation to standard output needs no more than one line at a time.
  void Stream() {
    const auto result = AnnotateStream(
        std::cin, std::cout, "standard input", settings_, service_,
        [](const std::u16string& line, const AnnotationState& state) {
          const ruby::RubyLine ruby =
              ruby::LineFromAnnotations(line, state.Rubi[0], state.RubiPos[0], state.KanjiMarkPos[0]);
          return Utf16ToUtf8(ruby::NovelLine(ruby));
        });
    failures_ += result.Failures;
    if (!result.Ok) Fail(result.Error);
  }

  // A whole document, loaded as the window loads it.
  void Add(const std::string& bytes) {
    AnnotatedDocument document = AnnotateDocument(bytes, settings_, service_);
    failures_ += document.State.RubiErrCount;
    ruby::RubyText text = ruby::FromAnnotationState(document.Text, document.State);
    if (format_ == ruby::RubyFormat::Novel && options_.OutputFile.empty()) {
      std::cout << ruby::NovelText(text);  // nothing to gather: written at once
      return;
    }
    for (auto& line : text) text_.push_back(std::move(line));
  }

  void Finish() {
    if (!options_.OutputFile.empty()) {
      if (status_ != 0) return;  // an unreadable input leaves the file alone
      try {
        WriteFileAtomically(options_.OutputFile,
                            ruby::RubyFileBytes(text_, format_, Title(options_)));
      } catch (const FileError& e) {
        Fail(e.what());
      }
      return;
    }
    const bool nothingRead = status_ != 0 && text_.empty();
    if (format_ != ruby::RubyFormat::Novel && !nothingRead)
      std::cout << ruby::RubyFileBytes(text_, format_, Title(options_));
    if (!std::cout.flush()) Fail("cannot write to standard output");
  }

  const Options& options_;
  const AnnotationSettings& settings_;
  IFELanguage& service_;
  const ruby::RubyFormat format_;
  ruby::RubyText text_;  // gathered for one page or RTF document
  int failures_ = 0;
  int status_ = 0;
};

}  // namespace

int WriteRubyOutput(const Options& options, const AnnotationSettings& settings,
                    IFELanguage& service) {
  return RubyOutput(options, settings, service).Run();
}

}  // namespace kanasoe::cli
