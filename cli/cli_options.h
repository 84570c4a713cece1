// Command-line options of kanasoe-cli.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "documents/document.h"

namespace kanasoe::cli {

struct Options {
  DocumentSettings Settings;  // brackets, mark, level, colour; the dictionary comes later
  std::string MeCabDictionaryDir;  // empty: the environment or the default
  std::string UserDictionaryFile;  // a "Dictionary.ini" whose words override readings
  std::vector<std::string> Files;  // empty: standard input
  // Write the result to this file as the window saves it (".txt": UTF-16
  // text, anything else RTF) instead of standard output.
  std::string OutputFile;
  bool Help = false;
};

// The options, or nothing with `error` saying which argument is wrong.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

// The text --help prints.
std::string HelpText();

}  // namespace kanasoe::cli
