// kanasoe-cli: annotates text with readings, as a filter on UTF-8 text or
// on documents read and written as the window reads and saves them.
#include <iostream>
#include <iterator>
#include <optional>
#include <system_error>

#include "cli/annotate_stream.h"
#include "cli/checked_output.h"
#include "cli/cli_errors.h"
#include "cli/input_text.h"
#include "documents/document.h"
#include "cli/cli_options.h"
#include "cli/pdf_output.h"
#include "cli/ruby_output.h"
#include "dictionary/dictionary_store.h"
#include "base/file_access.h"
#include "base/temporary_files.h"
#include "engine/mecab_service.h"

using namespace kanasoe;

namespace {

int Run(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  cli::CheckedStandardOutput output;
  RemoveTemporariesOnSignals();
  std::string error;
  auto options = cli::ParseOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::cerr << "kanasoe-cli: " << error << "\nTry 'kanasoe-cli --help'.\n";
    return 2;
  }
  if (options->Help) {
    std::cout << cli::HelpText();
    return output.Finish(0);
  }
  if (!options->OutputFile.empty()) {
    try {
      CheckReplaceable(options->OutputFile);  // before any work is done for it
    } catch (const FileError& e) {
      std::cerr << "kanasoe-cli: " << cli::FileErrorMessage(e) << "\n";
      return 1;
    }
  }

  DocumentSettings settings = options->Settings;
  if (!options->UserDictionaryFile.empty()) {
    try {
      settings.Dic = LoadDictionaryFile(options->UserDictionaryFile);
    } catch (const FileError& e) {
      std::cerr << "kanasoe-cli: " << cli::FileErrorMessage(e) << "\n";
      return 1;
    }
  }

  const std::string dicDir = ChooseMeCabDictionaryDir(options->MeCabDictionaryDir);
  const std::string secondDir =
      options->SingleDictionary
          ? std::string()
          : ChooseSecondMeCabDictionaryDir(options->SecondMeCabDictionaryDir,
                                           options->MeCabDictionaryDir);
  for (const std::string& dir : {dicDir, secondDir}) {
    if (!dir.empty() && !CheckMeCabDictionary(dir, &error)) {
      std::cerr << "kanasoe-cli: cannot load the MeCab dictionary in " << dir << ": " << error
                << "\n";
      return 3;
    }
  }
  auto service = CreateMeCabService(dicDir, secondDir);
  if (!service || service->Open() != S_OK) {
    std::cerr << "kanasoe-cli: cannot open the MeCab dictionary in " << dicDir << "\n";
    return 3;
  }

  if (options->RubyOutput) return output.Finish(cli::WriteRubyOutput(*options, settings, *service));
  if (options->Pdf) return output.Finish(cli::WritePdfOutput(*options, settings, *service));

  int failures = 0;
  int status = 0;
  auto fail = [&status](const std::string& message) {
    std::cout.flush();
    std::cerr << "kanasoe-cli: " << message << "\n";
    status = 1;
  };
  auto annotate = [&](std::istream& in, const std::string& name) {
    const auto result = cli::AnnotateStream(in, std::cout, name, settings.ForPass(), *service);
    failures += result.Failures;
    if (!result.Ok) fail(result.Error);
  };
  // A document is read whole, as the window opens a file, and goes through
  // the window's own pipeline.
  auto annotateDocument = [&](const std::u16string& text) {
    Document document;
    document.Settings = settings;
    document.Annotate(SplitLines(text), *service);
    failures += document.Annotation.RubiErrCount;
    if (options->OutputFile.empty()) {
      std::cout << document.Utf8Text();
      return;
    }
    try {
      WriteFileAtomically(options->OutputFile, document.FileBytes(options->OutputFile));
    } catch (const FileError& e) {
      fail(cli::FileErrorMessage(e));
    }
  };
  if (options->Files.empty()) options->Files.push_back("-");
  for (const auto& file : options->Files) {
    if (file == "-" && options->OutputFile.empty()) {
      annotate(std::cin, "standard input");  // streamed line by line
    } else if (auto text = cli::InputText(file, error)) {
      annotateDocument(*text);  // read whole, as the window opens a file
    } else {
      fail(error);
    }
  }
  service->Close();
  std::cout.flush();
  if (failures > 0) std::cerr << "kanasoe-cli: " << failures << " kanji runs got no reading\n";
  return output.Finish(status);
}

}  // namespace

int main(int argc, char** argv) { return cli::RunReportingFailures(Run, argc, argv); }
