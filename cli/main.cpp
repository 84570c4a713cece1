// kanasoe-cli: annotates text with readings, as a filter on UTF-8 text or
// on documents read and written as the window reads and saves them.
#include <iostream>
#include <iterator>
#include <optional>
#include <system_error>

#include "cli/annotate_document.h"
#include "cli/annotate_stream.h"
#include "cli/cli_options.h"
#include "cli/ruby_output.h"
#include "dictionary/dictionary_store.h"
#include "base/file_access.h"
#include "engine/mecab_service.h"

using namespace kanasoe;

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::string error;
  auto options = cli::ParseOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::cerr << "kanasoe-cli: " << error << "\nTry 'kanasoe-cli --help'.\n";
    return 2;
  }
  if (options->Help) {
    std::cout << cli::HelpText();
    return 0;
  }

  AnnotationSettings settings = options->Settings;
  if (!options->UserDictionaryFile.empty()) {
    try {
      settings.Dic = LoadDictionaryFile(options->UserDictionaryFile);
    } catch (const FileError& e) {
      std::cerr << "kanasoe-cli: " << e.what() << "\n";
      return 1;
    }
  }

  const std::string dicDir = ChooseMeCabDictionaryDir(options->MeCabDictionaryDir);
  if (!CheckMeCabDictionary(dicDir, &error)) {
    std::cerr << "kanasoe-cli: cannot load the MeCab dictionary in " << dicDir << ": " << error
              << "\n";
    return 3;
  }
  auto service = CreateMeCabService(dicDir);
  if (!service || service->Open() != S_OK) {
    std::cerr << "kanasoe-cli: cannot open the MeCab dictionary in " << dicDir << "\n";
    return 3;
  }

  if (options->RubyOutput) return cli::WriteRubyOutput(*options, settings, *service);

  int failures = 0;
  int status = 0;
  auto fail = [&status](const std::string& message) {
    std::cout.flush();
    std::cerr << "kanasoe-cli: " << message << "\n";
    status = 1;
  };
  auto annotate = [&](std::istream& in, const std::string& name) {
    const auto result = cli::AnnotateStream(in, std::cout, name, settings, *service);
    failures += result.Failures;
    if (!result.Ok) fail(result.Error);
  };
  // A document is read whole, as the window opens a file.
  auto annotateDocument = [&](const std::string& bytes) {
    cli::AnnotatedDocument document = cli::AnnotateDocument(bytes, settings, *service);
    failures += document.State.RubiErrCount;
    if (options->OutputFile.empty()) {
      std::cout << cli::DocumentAsUtf8(document);
      return;
    }
    try {
      WriteFileAtomically(options->OutputFile,
                          cli::DocumentFileBytes(document, options->OutputFile, options->RubiColor,
                                                 !settings.KanjiMark.empty()));
    } catch (const FileError& e) {
      fail(e.what());
    }
  };
  auto readFile = [&](const std::string& file) -> std::optional<std::string> {
    try {
      if (auto bytes = ReadFileIfExists(file)) return bytes;
      fail(FileReadError(file, std::make_error_code(std::errc::no_such_file_or_directory)).what());
    } catch (const FileError& e) {
      fail(e.what());
    }
    return std::nullopt;
  };

  if (options->Files.empty()) options->Files.push_back("-");
  for (const auto& file : options->Files) {
    if (file != "-") {
      if (auto bytes = readFile(file)) annotateDocument(*bytes);
    } else if (options->OutputFile.empty()) {
      annotate(std::cin, "standard input");  // streamed line by line
    } else {
      annotateDocument(std::string(std::istreambuf_iterator<char>(std::cin), {}));
    }
  }
  service->Close();
  std::cout.flush();
  if (failures > 0) std::cerr << "kanasoe-cli: " << failures << " kanji runs got no reading\n";
  return status;
}
