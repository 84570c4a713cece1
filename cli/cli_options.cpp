/*
 * Turns the argument list into an Options value in one pass from left to right, or stops at the
 * first wrong argument with a message and no options. Arguments that take no value are dealt with
 * first; the others have their value split off or taken from the next argument, then go to one
 * chain of branches that checks and stores it. Words for brackets, marks and colours are looked up
 * in style tables, and the settings keep the index found. A repeated option overwrites its earlier
 * value, while file names add up. The rule that joins two options is checked after the loop.
 */
#include "cli/cli_options.h"


namespace kanasoe::cli {

namespace {

// The index of `word` in a style table, or -1.
template <class Table, class Matches>
int FindStyle(const Table& table, Matches matches) {
  // The first match wins. The index itself is what callers store in the settings, so reordering a
  // table changes what a stored number means.
  for (int i = 0; i < int(table.size()); ++i)
    if (matches(table[i])) return i;
  return -1;
}

// "brackets", or a ruby format by the name in the formats' table.
bool ParseFormat(const std::string& name, std::optional<ruby::RubyFormat>& format) {
  // Brackets are the absence of a ruby format, so this name empties the optional and still counts
  // as success. An unknown name returns false and leaves `format` as it was.
  if (name == "brackets") {
    format.reset();
    return true;
  }
  for (const auto& info : ruby::kRubyFormats) {
    if (info.Name == name) {
      format = info.Format;
      return true;
    }
  }
  return false;
}

}  // namespace

// A raw string, printed exactly as laid out here, so the text must not contain a closing
// parenthesis directly followed by a double quote. It is written by hand apart from the parser: a
// new option has to be added in both.
std::string HelpText() {
  return R"(Usage: kanasoe-cli [OPTIONS] [FILE...]

Puts the reading of every run of kanji behind it: 漢字を書く becomes
漢字<かんじ>を書<か>く. Reads the files named, or UTF-8 text from standard input
when none is named (or "-"), and writes the annotated text to standard output
as UTF-8.

Files are read as the window opens them: the encoding is detected (Shift_JIS,
EUC-JP, ISO-2022-JP, UTF-8, UTF-16 and UTF-32), and RTF files are read as their
text.

Options:
  -b, --brackets PAIR   the brackets around readings: <> (default), (), [] or {}
  -m, --mark MARK       a mark before every annotated kanji run:
                        none (default), star (★), circle (●) or diamond (◆)
  -x, --exclude LEVEL   leave without readings the kanji taught in school
                        grades 1 to LEVEL (0 to 6; 0, the default, leaves none)
  -u, --user-dictionary FILE
                        a user dictionary ("Dictionary.ini", as the window
                        keeps it): its words get the readings written there
  -o, --output FILE     write the result to FILE as the window saves it
                        instead: a name ending exactly in ".txt" gets UTF-16
                        text, any other name RTF with coloured readings
                        (one input only: a file, or standard input)
  -c, --colour COLOUR   the readings' colour in RTF output: red (default),
                        black, green, blue or none
  -f, --format FORMAT   how the readings are written:
                          brackets  behind the kanji in brackets (default)
                          html      a web page with the readings above the
                                    kanji (<ruby>)
                          ruby-rtf  RTF whose readings Word and LibreOffice
                                    show above the kanji (phonetic guides)
                          novel     the notation of web-novel sites,
                                    ｜漢字《かんじ》, as UTF-8
                          pdf       pages with the readings above the kanji
                                    (fonts embedded, the text searchable)
      --vertical        pdf: vertical writing, the readings at the right
      --paper SIZE      pdf: A4 (default), B5 (JIS) or A5, portrait
                        With --output, a format named here decides what the
                        file holds instead of its name (html, ruby-rtf and
                        novel files are UTF-8; a novel file gets CR LF).
  -d, --dicdir DIR      the MeCab dictionary folder (default: the environment
                        variable KANASOE_MECAB_DICDIR, else
                        /var/lib/mecab/dic/ipadic-utf8); a dictionary named
                        here or there is used alone unless --second-dicdir
                        is given too
      --second-dicdir DIR
                        a second MeCab dictionary (UniDic) whose reading is
                        taken where IPADIC has none, reads a common word as a
                        name, or cuts a word up (default: the environment
                        variable KANASOE_MECAB_SECOND_DICDIR, else
                        /var/lib/mecab/dic/unidic when installed)
      --single          read with the first dictionary alone
  -h, --help            show this help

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
    // A lone "-" is kept as a file name, which stands for standard input. The test for an empty
    // argument comes before arg[0] is looked at, and an empty argument counts as a file too.
    if (onlyFiles || arg == "-" || arg.empty() || arg[0] != '-') {
      options.Files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyFiles = true;
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      // Parsing goes on after this, so a wrong option later in the line still gives an error
      // instead of the help.
      options.Help = true;
      continue;
    }
    if (arg == "--single") {
      options.SingleDictionary = true;
      continue;
    }
    if (arg == "--vertical") {
      options.Page.Writing = page::Direction::Vertical;
      continue;
    }
    // Options with a value: "--name VALUE" or "--name=VALUE".
    std::string name = arg, value;
    // Kept apart from `value` because "--output=" does give a value, an empty one, and must not
    // swallow the next argument.
    bool hasValue = false;
    // Splits at the first "=", so "--output=a=b.txt" gives the value "a=b.txt". One-dash options
    // are not split: "-o=x" stays whole and is refused as unknown.
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      hasValue = true;
    }
    // Checked before a value is fetched, so that an unknown option at the end is called unknown
    // rather than short of a value. Each name here needs its branch below, since the last branch
    // takes whatever is left as the dictionary folder.
    const bool known = name == "-b" || name == "--brackets" || name == "-m" || name == "--mark" ||
                       name == "-x" || name == "--exclude" || name == "-d" || name == "--dicdir" ||
                       name == "-u" || name == "--user-dictionary" || name == "-o" ||
                       name == "--output" || name == "-c" || name == "--colour" ||
                       name == "--color" || name == "--second-dicdir" || name == "-f" ||
                       name == "--format" || name == "--paper";
    if (!known) {
      error = "unknown option: " + arg;
      return std::nullopt;
    }
    if (!hasValue) {
      if (i + 1 >= args.size()) {
        error = "option " + name + " needs a value";
        return std::nullopt;
      }
      // The next argument is taken whatever it looks like: "-o -b" names an output file "-b".
      // Moving `i` on keeps it from being read again as an option or a file.
      value = args[++i];
    }
    if (name == "-b" || name == "--brackets") {
      const int found = FindStyle(kBracketStyles, [&](const auto& s) { return s.Word == value; });
      if (found < 0) {
        error = "unknown bracket pair for " + name + ": " + value + " (use <> () [] or {})";
        return std::nullopt;
      }
      options.Settings.RubiCharIndex = found;
    } else if (name == "-m" || name == "--mark") {
      // A mark may have a second word in the table. An empty one means there is none and is
      // skipped, so that an empty value cannot match it.
      const int found = FindStyle(kMarkStyles, [&](const auto& s) {
        return s.Word == value || (!s.OtherWord.empty() && s.OtherWord == value);
      });
      if (found < 0) {
        error = "unknown mark for " + name + ": " + value + " (use none, star, circle or diamond)";
        return std::nullopt;
      }
      options.Settings.KanjiMarkIndex = found;
    } else if (name == "-x" || name == "--exclude") {
      // Exactly one digit, so "", "06" and "10" are refused. The length is tested first, which
      // makes value[0] a real character, and '4' - '0' then gives level 4.
      if (value.size() != 1 || value[0] < '0' || value[0] > '6') {
        error = "the level for " + name + " must be a number from 0 to 6: " + value;
        return std::nullopt;
      }
      options.Settings.ExceptRubiLevel = value[0] - '0';
    } else if (name == "-o" || name == "--output") {
      options.OutputFile = value;
    } else if (name == "-c" || name == "--colour" || name == "--color") {
      const int found = FindStyle(kColourStyles, [&](const auto& s) { return s.Word == value; });
      if (found < 0 && value != "none") {
        error = "unknown colour for " + name + ": " + value + " (use red, black, green, blue or none)";
        return std::nullopt;
      }
      // With "none" nothing is found and colouring goes off, but the index keeps its earlier
      // value; a later "-c blue" turns colouring on again.
      options.Settings.IsRubiColor = found >= 0;
      if (found >= 0) options.Settings.RubiColorIndex = found;
    } else if (name == "-f" || name == "--format") {
      // Set anew each time so that the last format wins: "-f html -f pdf" clears the ruby format,
      // and "-f pdf -f html" clears the PDF flag.
      options.Pdf = value == "pdf";
      if (options.Pdf) {
        options.RubyOutput.reset();
      } else if (!ParseFormat(value, options.RubyOutput)) {
        error = "unknown format for " + name + ": " + value +
                " (use brackets, html, ruby-rtf, novel or pdf)";
        return std::nullopt;
      }
    } else if (name == "--paper") {
      if (!page::PaperFromName(value, options.Page.PaperSize)) {
        error = "unknown paper for " + name + ": " + value + " (use A4, B5 or A5)";
        return std::nullopt;
      }
    } else if (name == "-u" || name == "--user-dictionary") {
      options.UserDictionaryFile = value;
    } else if (name == "--second-dicdir") {
      // An empty folder is refused because an empty string in Options means that the option was
      // not given.
      if (value.empty()) {
        error = "option " + name + " needs a folder";
        return std::nullopt;
      }
      options.SecondMeCabDictionaryDir = value;
    } else {
      options.MeCabDictionaryDir = value;
    }
  }
  // Has to wait until all arguments are read, as files may follow the option. "-" counts as one
  // input; no files at all means standard input and passes.
  if (!options.OutputFile.empty() && options.Files.size() > 1) {
    error = "--output takes one input, not " + std::to_string(options.Files.size());
    return std::nullopt;
  }
  return options;
}

}  // namespace kanasoe::cli
