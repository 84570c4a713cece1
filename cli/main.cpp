// kanasoe-cli: annotates UTF-8 text with readings, as a filter.
#include <fstream>
#include <iostream>

#include "annotate_stream.h"
#include "cli_options.h"
#include "dictionary_store.h"
#include "file_access.h"
#include "mecab_service.h"

using namespace kanasoe;

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::string error;
  const auto options = cli::ParseOptions({argv + 1, argv + argc}, error);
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

  int failures = 0;
  int status = 0;
  auto annotate = [&](std::istream& in, const std::string& name) {
    const auto result = cli::AnnotateStream(in, std::cout, name, settings, *service);
    failures += result.Failures;
    if (!result.Ok) {
      std::cout.flush();
      std::cerr << "kanasoe-cli: " << result.Error << "\n";
      status = 1;
    }
  };
  if (options->Files.empty()) annotate(std::cin, "standard input");
  for (const auto& file : options->Files) {
    if (file == "-") {
      annotate(std::cin, "standard input");
      continue;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::cerr << "kanasoe-cli: cannot read " << file << "\n";
      status = 1;
      continue;
    }
    annotate(in, file);
  }
  service->Close();
  std::cout.flush();
  if (failures > 0) std::cerr << "kanasoe-cli: " << failures << " kanji runs got no reading\n";
  return status;
}
