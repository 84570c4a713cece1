#include "cli/cli_options.h"

#include "cli/option_table.h"

namespace kanasoe::cli {

std::string HelpText() {
  return R"(Usage: kanasoe-cli [OPTIONS] [FILE...]

Puts the reading of every run of kanji behind it: 漢字を書く becomes
漢字<かんじ>を書<か>く. Reads the files named, or standard input when none is
named (or "-"), and writes the annotated text to standard output as UTF-8.

Standard input is RTF when it starts with {\rtf (after an optional UTF-8 mark
and white space), and UTF-8 text otherwise, in every format. Files are read as
the window opens them, up to 256 MiB: the encoding is detected (Shift_JIS,
EUC-JP, ISO-2022-JP, UTF-8, UTF-16 and UTF-32), and RTF files are read as their
text.

)" + OptionsHelp() + R"(
The number of runs that got no reading ("?" between the brackets) is printed
to standard error. Exit status: 0 when the input was read, 1 for an unreadable
file, invalid UTF-8 on standard input or an output file that cannot be written
(an existing one is then left as it was), 2 for a wrong option, 3 when the
MeCab dictionary cannot be loaded.
)";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  bool onlyFiles = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (onlyFiles || arg == "-" || arg.empty() || arg[0] != '-') {
      options.Files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyFiles = true;
      continue;
    }
    // "--name VALUE" or "--name=VALUE"; a switch takes no value.
    std::string name = arg, value;
    bool hasValue = false;
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      hasValue = true;
    }
    const OptionInfo* option = FindOption(name);
    if (!option || (hasValue && option->Value.empty())) {
      error = "unknown option: " + arg;
      return std::nullopt;
    }
    if (!option->Value.empty() && !hasValue) {
      if (i + 1 >= args.size()) {
        error = "option " + name + " needs a value";
        return std::nullopt;
      }
      value = args[++i];
    }
    if (!option->Apply(options, name, value, error)) return std::nullopt;
  }
  if (options.Json && !options.OutputFile.empty()) {
    error = "--format json writes to standard output, not --output";
    return std::nullopt;
  }
  if (!options.OutputFile.empty() && options.Files.size() > 1) {
    error = "--output takes one input, not " + std::to_string(options.Files.size());
    return std::nullopt;
  }
  return options;
}

}  // namespace kanasoe::cli
