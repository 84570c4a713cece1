// Command-line options of kanasoe-cli.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "documents/document.h"
#include "page/page_settings.h"
#include "ruby/ruby_writers.h"

namespace kanasoe::cli {

struct Options {
  DocumentSettings Settings;  // brackets, mark, level, colour; the dictionary comes later
  std::string MeCabDictionaryDir;  // empty: the environment or the default
  // The second dictionary read as a second opinion; empty: the environment,
  // else UniDic when installed and no first dictionary was named.
  std::string SecondMeCabDictionaryDir;
  bool SingleDictionary = false;  // --single: no second dictionary
  std::string UserDictionaryFile;  // a "Dictionary.ini" whose words override readings
  std::vector<std::string> Files;  // empty: standard input
  // Write the result to this file as the window saves it (".txt": UTF-16
  // text, anything else RTF) instead of standard output.
  std::string OutputFile;
  // --format: the readings set above the kanji in this format; nothing: in
  // brackets behind them ("brackets", the default).
  std::optional<ruby::RubyFormat> RubyOutput;
  bool Json = false;  // --format json: JSON Lines with every run's reading and alternatives
  // --format pdf: pages with the readings above the kanji, or at their
  // right with --vertical, on the paper of --paper.
  bool Pdf = false;
  page::PageSettings Page;
  bool Help = false;
};

// The options, or nothing with `error` saying which argument is wrong.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

// The text --help prints.
std::string HelpText();

}  // namespace kanasoe::cli
