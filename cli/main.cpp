// kanasoe-cli: annotates text with readings, as a filter on UTF-8 text or
// on documents read and written as the window reads and saves them.
#include <malloc.h>

#include <iostream>
#include <iterator>
#include <optional>
#include <system_error>
#include <thread>

#include "cli/checked_output.h"
#include "cli/cli_errors.h"
#include "documents/document.h"
#include "cli/cli_options.h"
#include "cli/convert.h"
#include "cli/pdf_output.h"
#include "dictionary/dictionary_store.h"
#include "base/file_access.h"
#include "base/temporary_files.h"
#include "readings/edict.h"
#include "engine/mecab_service.h"
#include "readings/read_ahead.h"

using namespace kanasoe;

namespace {

int Run(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // One heap for every thread: each further one would set 64 MB of address
  // space aside, so that under a memory limit running out would depend on
  // which thread allocated first.
  mallopt(M_ARENA_MAX, 1);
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
      int skipped = 0;
      settings.Dic = LoadDictionaryFile(options->UserDictionaryFile, &skipped);
      if (skipped > 0)
        std::cerr << "kanasoe-cli: " << options->UserDictionaryFile << ": skipped " << skipped
                  << (skipped == 1 ? " entry" : " entries") << " with an empty form\n";
    } catch (const FileError& e) {
      std::cerr << "kanasoe-cli: " << cli::FileErrorMessage(e) << "\n";
      return 1;
    }
  }

  // EDICT, read at the first run anyway, is read while the dictionaries load.
  // What fails here (memory running out) fails again at the first run, on
  // this thread, where it is reported.
  std::thread edictReader;
  if (EdictInstalled() && CanRunInParallel()) {
    try {
      edictReader = std::thread([]() noexcept {
        try {
          SharedEdict();
        } catch (...) {
        }
      });
    } catch (const std::system_error&) {  // no thread: it is read at the first run
    }
  }
  struct Joiner {
    std::thread& thread;
    ~Joiner() {
      if (thread.joinable()) thread.join();
    }
  } joinEdictReader{edictReader};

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

  if (options->Pdf) return output.Finish(cli::WritePdfOutput(*options, settings, *service));
  const int status = cli::Convert(*options, settings, *service);
  service->Close();
  return output.Finish(status);
}

}  // namespace

int main(int argc, char** argv) { return cli::RunReportingFailures(Run, argc, argv); }
