// Every option and environment variable of kanasoe-cli, once: the parser,
// --help and the manual page are all made from these tables.
//
//   const OptionInfo* b = FindOption("--brackets");   // also "-b"
//   b->Apply(options, "--brackets", "()", error);
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kanasoe::cli {

struct Options;

// One value an option takes, and what it means.
struct OptionValue {
  std::string_view Word;
  std::string_view Text;
};

struct OptionInfo {
  std::string_view Short;  // "-b", or empty
  std::string_view Long;   // "--brackets"
  std::string_view Other;  // another spelling ("--color"), or empty; not shown
  std::string_view Value;  // the value's name ("PAIR"); empty for a switch
  std::string_view Help;   // one paragraph
  std::span<const OptionValue> Values;  // listed below the paragraph, or none
  std::string_view After;  // a paragraph after the list, or empty
  // Takes the option into `options`; false with `error` saying why.
  bool (*Apply)(Options& options, const std::string& name, const std::string& value,
                std::string& error);

  bool Named(std::string_view name) const {
    return name == Long || (!Short.empty() && name == Short) || (!Other.empty() && name == Other);
  }
};

struct EnvironmentInfo {
  std::string_view Name;
  std::string_view Help;
};

std::span<const OptionInfo> OptionTable();
std::span<const EnvironmentInfo> EnvironmentTable();

// The option called `name` ("-b", "--brackets"), or null.
const OptionInfo* FindOption(std::string_view name);

// The tables as the "Options:" and "Environment:" parts of --help.
std::string OptionsHelp();
// The same as the manual page's OPTIONS and ENVIRONMENT sections (roff).
std::string OptionsManual();
std::string EnvironmentManual();

}  // namespace kanasoe::cli
