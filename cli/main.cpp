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
    const std::string& file = options->UserDictionaryFile;
    try {
      const DictionaryStore store = ReadDictionaryFile(file);
      settings.Dic = ToEngineDictionary(store);
      auto skipped = [&file](int count, const char* why) {
        if (count > 0)
          std::cerr << "kanasoe-cli: " << file << ": skipped " << count
                    << (count == 1 ? " entry " : " entries ") << why << "\n";
      };
      skipped(store.Skipped, "with an empty form");
      skipped(store.Unbalanced, "whose brackets do not pair up around a reading");
      if (store.Unreadable > 0)
        std::cerr << "kanasoe-cli: " << file << ": could not read " << store.Unreadable
                  << (store.Unreadable == 1 ? " line" : " lines")
                  << " (bytes that are no text in the file's encoding); skipped\n";
    } catch (const FileTooLargeError& e) {
      std::cerr << "kanasoe-cli: cannot read \"" << PathForMessage(e.File()) << "\": more than "
                << (e.Limit() >> 20) << " MiB, the most a user dictionary may hold\n";
      return 1;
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

  // Once, after the work: EDICT is read at the first run that needs it.
  auto warnAboutEdict = [&edictReader] {
    if (edictReader.joinable()) edictReader.join();
    if (const std::string warning = cli::EdictWarning(SharedEdictOutcome()); !warning.empty())
      std::cerr << "kanasoe-cli: " << warning << "\n";
  };
  if (options->Pdf) {
    const int status = cli::WritePdfOutput(*options, settings, *service);
    warnAboutEdict();
    return output.Finish(status);
  }
  const int status = cli::Convert(*options, settings, *service);
  service->Close();
  warnAboutEdict();
  return output.Finish(status);
}

}  // namespace

int main(int argc, char** argv) { return cli::RunReportingFailures(Run, argc, argv); }
