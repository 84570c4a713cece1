#include "readings/mecab_dictionary.h"

#include <mecab.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "base/mapped_files.h"
#include "readings/analyser.h"
#include "readings/checked_dictionaries.h"
#include "readings/dictionary_check.h"

namespace kanasoe {

namespace {

bool IsDictionaryDir(const std::string& dir) {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(dir) / "sys.dic", ec);
}

std::optional<LoadedDictionary> Load(const std::string& dir, std::string* error) {
  static std::mutex mutex;
  // Kept for the life of the program: every pass opens a connection.
  static std::map<std::string, LoadedDictionary> loaded;
  std::lock_guard lock(mutex);
  if (auto found = loaded.find(dir); found != loaded.end()) return found->second;
  auto layout = DetectDictionaryLayout(dir, error);
  if (!layout) return std::nullopt;
  // MeCab trusts the offsets in its files and crashes on damaged ones.
  if (!CheckDictionaryFilesOnce(dir, DefaultCheckedDictionariesFile(), error, CheckDictionaryFiles))
    return std::nullopt;
  // No rc file: the dictionary is chosen here and nowhere else. An argument
  // vector keeps folder names with spaces whole.
  std::string program = "kanasoe", rc = "-r", rcFile = "/dev/null", d = "-d", folder = dir;
  char* argv[] = {program.data(), rc.data(), rcFile.data(), d.data(), folder.data()};
  std::shared_ptr<MeCab::Model> model(MeCab::createModel(5, argv));
  if (!model) {
    if (error) *error = MeCab::getLastError() ? MeCab::getLastError() : "cannot load";
    return std::nullopt;
  }
  auto files = std::make_shared<MappedFolder>(dir);
  files->AskForHugePages();  // before the analyses touch the files
  return loaded[dir] = LoadedDictionary{std::move(model), *layout, std::move(files)};
}

}  // namespace

std::string DefaultMeCabDictionaryDir() { return KANASOE_MECAB_DICDIR; }

std::string DefaultSecondMeCabDictionaryDir() { return KANASOE_MECAB_SECOND_DICDIR; }

std::string ChooseMeCabDictionaryDir(const std::string& commandLineDir) {
  if (!commandLineDir.empty()) return commandLineDir;
  if (const char* env = std::getenv("KANASOE_MECAB_DICDIR"); env && *env) return env;
  return DefaultMeCabDictionaryDir();
}

std::string ChooseSecondMeCabDictionaryDir(const std::string& commandLineDir,
                                           const std::string& firstCommandLineDir) {
  if (!commandLineDir.empty()) return commandLineDir;
  if (const char* env = std::getenv("KANASOE_MECAB_SECOND_DICDIR")) return env;
  // A first dictionary named by the user is used alone.
  if (!firstCommandLineDir.empty()) return {};
  if (const char* env = std::getenv("KANASOE_MECAB_DICDIR"); env && *env) return {};
  const std::string fallback = DefaultSecondMeCabDictionaryDir();
  return !fallback.empty() && IsDictionaryDir(fallback) ? fallback : std::string();
}

bool CheckMeCabDictionary(const std::string& dir, std::string* error) {
  return LoadMeCabDictionary(dir, error).has_value();
}

std::optional<LoadedDictionary> LoadMeCabDictionary(const std::string& dir, std::string* error) {
  if (!IsDictionaryDir(dir)) {
    if (error) *error = "no MeCab dictionary (sys.dic) in " + dir;
    return std::nullopt;
  }
  return Load(dir, error);
}

std::string MeCabDictionaryName(const std::string& dir) {
  auto layout = DetectDictionaryLayout(dir);
  return layout ? std::string(layout->Name()) : std::string();
}

}  // namespace kanasoe
