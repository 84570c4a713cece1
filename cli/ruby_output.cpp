/*
 * Annotates the inputs in turn and writes them in a ruby format, either gathered as one document
 * or, for novel notation on standard output, as each input is done. Run sends an input to Stream
 * or Add, both of which count the runs without reading in failures_, and Finish then writes what
 * text_ has gathered. An input that fails sets status_ to 1 without stopping those after it, but
 * with an output file it keeps Finish from writing.
 */
#include "cli/ruby_output.h"

#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <system_error>

#include "base/file_access.h"
#include "base/utf.h"
#include "cli/annotate_stream.h"
#include "cli/cli_errors.h"
#include "cli/input_text.h"
#include "documents/document.h"
#include "ruby/ruby_text.h"

namespace kanasoe::cli {

namespace {

// The page title: the output's or the first input's name, without folder
// and extension.
std::u16string Title(const Options& options) {
  std::filesystem::path named = options.OutputFile;
  // Only the first input is looked at. When it is "-", the path stays empty and the fixed title
  // below is used.
  if (named.empty() && !options.Files.empty() && options.Files.front() != "-")
    named = options.Files.front();
  // Only the last extension goes: "dir/a.b.txt" gives "a.b".
  const std::string stem = named.stem().string();
  if (auto title = Utf8ToUtf16(stem); title && !title->empty()) return *title;
  return u"かなそえ";
}

class RubyOutput {
 public:
  // RubyOutput must be set, as it is dereferenced unchecked. The arguments are kept by reference
  // and must outlive the object.
  RubyOutput(const Options& options, const DocumentSettings& settings, IFELanguage& service)
      : options_(options), settings_(settings), service_(service),
        format_(*options.RubyOutput) {}

  int Run() {
    std::vector<std::string> files = options_.Files;
    if (files.empty()) files.push_back("-");
    for (const auto& file : files) {
      std::string error;
      // Checked per input, so "-" among files is streamed in its turn. For any other format or
      // with an output file, "-" is read whole through InputText.
      if (file == "-" && format_ == ruby::RubyFormat::Novel && options_.OutputFile.empty()) {
        Stream();
      } else if (auto text = InputText(file, error)) {
        Add(*text);
      } else {
        Fail(error);
      }
    }
    Finish();
    if (failures_ > 0)
      std::cerr << "kanasoe-cli: " << failures_ << " kanji runs got no reading\n";
    return status_;
  }

 private:
  void Fail(const std::string& message) {
    // Puts the text written so far ahead of the message when both streams go to the same terminal.
    std::cout.flush();
    std::cerr << "kanasoe-cli: " << message << "\n";
    status_ = 1;
  }

  // Novel notation to standard output needs no more than one line at a time.
  void Stream() {
    const auto result = AnnotateStream(
        std::cin, std::cout, "standard input", settings_.ForPass(), service_,
        [](const std::u16string& line, const AnnotationState& state) {
          const ruby::RubyLine ruby =
              ruby::LineFromAnnotations(line, state.Rubi[0], state.RubiPos[0], state.KanjiMarkPos[0]);
          return Utf16ToUtf8(ruby::NovelLine(ruby));
        });
    // Added before Ok is looked at, so a stream that breaks off still has its count in the total.
    failures_ += result.Failures;
    if (!result.Ok) Fail(result.Error);
  }

  // A whole document, annotated as the window annotates it.
  void Add(const std::u16string& content) {
    Document document(settings_);
    const Lines& annotated = document.Annotate(SplitLines(content), service_);
    failures_ += document.Annotation().RubiErrCount;
    ruby::RubyText text = ruby::FromAnnotationState(annotated, document.Annotation());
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
        Fail(FileErrorMessage(e));
      }
      return;
    }
    // One unreadable input among several still leaves a page of the others, with exit status 1. An
    // empty input that was read also gets its page, because status_ is then 0.
    const bool nothingRead = status_ != 0 && text_.empty();
    if (format_ != ruby::RubyFormat::Novel && !nothingRead)
      std::cout << ruby::RubyFileBytes(text_, format_, Title(options_));

  }

  const Options& options_;
  const DocumentSettings& settings_;
  IFELanguage& service_;
  const ruby::RubyFormat format_;
  ruby::RubyText text_;  // gathered for one page or RTF document
  int failures_ = 0;
  int status_ = 0;
};

}  // namespace

int WriteRubyOutput(const Options& options, const DocumentSettings& settings,
                    IFELanguage& service) {
  return RubyOutput(options, settings, service).Run();
}

}  // namespace kanasoe::cli
