/*
 * Ties each option's spellings, help text and handler together in one constant table, and turns
 * that table and the environment variables' one into --help and roff text. A parser looks a name
 * up with FindOption and calls the entry's Apply, which checks the value where there is one and
 * stores it in Options, or returns false with the error set. The handlers keep no state of their
 * own, so a later call for the same field replaces the earlier value. They stand above the table
 * because its entries point to them.
 */
#include "cli/option_table.h"

#include <array>
#include <sstream>

#include "cli/cli_options.h"
#include "engine/annotation_styles.h"
#include "page/page_settings.h"

namespace kanasoe::cli {

namespace {

// The index of `word` in a style table, or -1.
template <class Table, class Matches>
int FindStyle(const Table& table, Matches matches) {
  // The first match wins, and its position is what the settings store: reordering a style table
  // changes what a stored index means.
  for (int i = 0; i < int(table.size()); ++i)
    if (matches(table[i])) return i;
  return -1;
}

bool Brackets(Options& o, const std::string& name, const std::string& value, std::string& error) {
  const int found = FindStyle(kBracketStyles, [&](const auto& s) { return s.Word == value; });
  if (found < 0) {
    error = "unknown bracket pair for " + name + ": " + value + " (use <> () [] or {})";
    return false;
  }
  o.Settings.RubiCharIndex = found;
  return true;
}

bool Mark(Options& o, const std::string& name, const std::string& value, std::string& error) {
  // The second spelling is compared only when there is one; otherwise an empty value would match
  // the first style that has none.
  const int found = FindStyle(kMarkStyles, [&](const auto& s) {
    return s.Word == value || (!s.OtherWord.empty() && s.OtherWord == value);
  });
  if (found < 0) {
    error = "unknown mark for " + name + ": " + value + " (use none, star, circle or diamond)";
    return false;
  }
  o.Settings.KanjiMarkIndex = found;
  return true;
}

bool Exclude(Options& o, const std::string& name, const std::string& value, std::string& error) {
  // Exactly one byte from '0' to '6' passes, so "", "-1", "10" and "3 " are all refused and the
  // subtraction below can only give 0 to 6.
  if (value.size() != 1 || value[0] < '0' || value[0] > '6') {
    error = "the level for " + name + " must be a number from 0 to 6: " + value;
    return false;
  }
  o.Settings.ExceptRubiLevel = value[0] - '0';
  return true;
}

// One rule for every option naming a file or folder: an empty name is
// refused, never taken for "the default".
bool NamesSomething(const std::string& name, const std::string& value, const char* what,
                    std::string& error) {
  // main.cpp reads an empty file field as an option not given: without this test an empty name
  // after -u would run with no user dictionary and say nothing.
  if (!value.empty()) return true;
  error = "option " + name + " needs a " + what;
  return false;
}

bool UserDictionary(Options& o, const std::string& name, const std::string& value,
                    std::string& error) {
  if (!NamesSomething(name, value, "file", error)) return false;
  o.UserDictionaryFile = value;
  return true;
}

bool Output(Options& o, const std::string& name, const std::string& value, std::string& error) {
  if (!NamesSomething(name, value, "file", error)) return false;
  o.OutputFile = value;
  return true;
}

bool Colour(Options& o, const std::string& name, const std::string& value, std::string& error) {
  const int found = FindStyle(kColourStyles, [&](const auto& s) { return s.Word == value; });
  if (found < 0 && value != "none") {
    error = "unknown colour for " + name + ": " + value + " (use red, black, green, blue or none)";
    return false;
  }
  // "none" only switches the colouring off and leaves the index alone: after blue, it keeps blue's
  // index with IsRubiColor false.
  o.Settings.IsRubiColor = found >= 0;
  if (found >= 0) o.Settings.RubiColorIndex = found;
  return true;
}

// "brackets", or a ruby format by the name in the formats' table.
bool Format(Options& o, const std::string& name, const std::string& value, std::string& error) {
  // Both flags are set anew from each value, and RubyOutput is emptied for the words that are no
  // ruby format, so of the three at most one is in force after an accepted word: html after json
  // leaves only html.
  o.Json = value == "json";
  o.Pdf = value == "pdf";
  if (value == "brackets" || o.Json || o.Pdf) {
    o.RubyOutput.reset();
    return true;
  }
  // A format added to the ruby table is accepted here at once, but the words in the error below
  // and in kFormats are kept by hand.
  for (const auto& info : ruby::kRubyFormats) {
    if (info.Name == value) {
      o.RubyOutput = info.Format;
      return true;
    }
  }
  error = "unknown format for " + name + ": " + value + " (use brackets, html, ruby-rtf, novel, pdf or json)";
  return false;
}

bool DictionaryDir(Options& o, const std::string& name, const std::string& value,
                   std::string& error) {
  if (!NamesSomething(name, value, "folder", error)) return false;
  o.MeCabDictionaryDir = value;
  return true;
}

bool SecondDictionaryDir(Options& o, const std::string& name, const std::string& value,
                         std::string& error) {
  if (!NamesSomething(name, value, "folder", error)) return false;
  o.SecondMeCabDictionaryDir = value;
  return true;
}

// A switch: its table entry has an empty Value, and the unnamed parameters are there only to fit
// Apply. main.cpp tests this flag first, so a second folder named as well is then not used.
bool Single(Options& o, const std::string&, const std::string&, std::string&) {
  o.SingleDictionary = true;
  return true;
}

bool Vertical(Options& o, const std::string&, const std::string&, std::string&) {
  o.Page.Writing = page::Direction::Vertical;
  return true;
}

bool Paper(Options& o, const std::string& name, const std::string& value, std::string& error) {
  if (page::PaperFromName(value, o.Page.PaperSize)) return true;
  error = "unknown paper for " + name + ": " + value + " (use A4, B5 or A5)";
  return false;
}

bool NoPageNumbers(Options& o, const std::string&, const std::string&, std::string&) {
  o.Page.PageNumbers = false;
  return true;
}

bool Help(Options& o, const std::string&, const std::string&, std::string&) {
  o.Help = true;
  return true;
}

// Has to come before kOptions and live as long as the program: the --format entry holds a span
// over it, not a copy.
constexpr std::array<OptionValue, 6> kFormats = {{
    {"brackets", "behind the kanji in brackets (default)"},
    {"html", "a web page with the readings above the kanji (<ruby>)"},
    {"ruby-rtf", "RTF whose readings Word and LibreOffice show above the kanji (phonetic guides)"},
    {"novel", "the notation of web-novel sites, ｜漢字《かんじ》, as UTF-8"},
    {"pdf", "pages with the readings above the kanji (fonts embedded, the text searchable)"},
    {"json", "JSON Lines, one object per input line: every run's place (in code points), "
             "reading, probability, \"uncertain\" and the other readings with their sources "
             "(to standard output only)"},
}};

// The fields go by position, as OptionInfo declares them, and help and manual list the entries in
// this order. The array's size must equal the number of entries: a larger one still compiles and
// fills the rest with blank entries whose Apply is null and whose empty Long matches an empty
// name.
constexpr std::array<OptionInfo, 14> kOptions = {{
    {"-b", "--brackets", "", "PAIR", "the brackets around readings: <> (default), (), [] or {}",
     {}, "", Brackets},
    {"-m", "--mark", "", "MARK",
     "a mark before every annotated kanji run: none (default), star (★), circle (●) or "
     "diamond (◆)",
     {}, "", Mark},
    {"-x", "--exclude", "", "LEVEL",
     "leave without readings the kanji taught in school grades 1 to LEVEL (0 to 6; 0, the "
     "default, leaves none)",
     {}, "", Exclude},
    {"-u", "--user-dictionary", "", "FILE",
     "a user dictionary (\"Dictionary.ini\", as the window keeps it): its words get the "
     "readings written there; entries with an empty form or with brackets that do not pair up, "
     "and lines that cannot be read, are skipped, and their numbers are said on standard error "
     "(a regular file of at most 256 MiB)",
     {}, "", UserDictionary},
    {"-o", "--output", "", "FILE",
     "write the result to FILE as the window saves it instead: a name ending exactly in "
     "\".txt\" gets UTF-16 text, any other name RTF with coloured readings (one input only: a "
     "file, or standard input)",
     {}, "", Output},
    {"-c", "--colour", "--color", "COLOUR",
     "the readings' colour in RTF output: red (default), black, green, blue or none", {}, "",
     Colour},
    {"-f", "--format", "", "FORMAT", "how the readings are written:", kFormats,
     "With --output, a format named here decides what the file holds instead of its name "
     "(html, ruby-rtf and novel files are UTF-8; a novel file gets CR LF).",
     Format},
    {"", "--vertical", "", "", "pdf: vertical writing, the readings at the right", {}, "",
     Vertical},
    {"", "--paper", "", "SIZE", "pdf: the paper, portrait: A4 (default), B5 (JIS) or A5", {}, "",
     Paper},
    {"", "--no-page-numbers", "", "",
     "pdf: leave the pages unnumbered (by default each page's number stands centred at its foot, "
     "in kanji numerals in vertical writing)",
     {}, "", NoPageNumbers},
    {"-d", "--dicdir", "", "DIR",
     "the MeCab dictionary folder (default: the environment variable KANASOE_MECAB_DICDIR, "
     "else /var/lib/mecab/dic/ipadic-utf8); a dictionary named here or there is used alone "
     "unless --second-dicdir is given too",
     {}, "", DictionaryDir},
    {"", "--second-dicdir", "", "DIR",
     "a second MeCab dictionary (UniDic) whose reading is taken where IPADIC has none, reads "
     "a common word as a name, or cuts a word up (default: the environment variable "
     "KANASOE_MECAB_SECOND_DICDIR, else /var/lib/mecab/dic/unidic when installed)",
     {}, "", SecondDictionaryDir},
    {"", "--single", "", "", "read with the first dictionary alone", {}, "", Single},
    {"-h", "--help", "", "", "show this help", {}, "", Help},
}};

// Names and texts only: an entry has no function that reads its variable, so a changed default
// must be changed in the text as well. Here too a size beyond the entries would print blank ones.
constexpr std::array<EnvironmentInfo, 4> kEnvironment = {{
    {"KANASOE_MECAB_DICDIR",
     "the MeCab dictionary folder, when --dicdir is not given; a dictionary named here is "
     "used alone unless a second one is named too"},
    {"KANASOE_MECAB_SECOND_DICDIR",
     "the second MeCab dictionary, when --second-dicdir is not given; set but empty: none"},
    {"KANASOE_EDICT",
     "the EDICT word list read for more candidate readings (default: /usr/share/edict/edict "
     "when installed); set but empty: none"},
    {"KANASOE_GLOSSES",
     "the gloss table read for the readings the training texts printed (default: "
     "glosses.kgt in the share/kanasoe folder beside the program's folder); set but empty: "
     "none"},
}};

// `text` in lines of at most `width` columns (a Japanese character counts
// as two), each after `indent` spaces; `first` columns of the first line
// are written already.
std::string Wrap(std::string_view text, size_t indent, size_t first, size_t width = 79) {
  // Counts columns from UTF-8 lead bytes: a character of three or four bytes takes two, a shorter
  // one takes one. The word ｜漢字《かんじ》, in the novel entry has 25 bytes but 17 columns.
  auto columns = [](std::string_view word) {
    size_t n = 0;
    for (size_t i = 0; i < word.size(); ++i) {
      // Where char is signed, bytes from 0x80 up are negative, and the comparison with 0xE0 would
      // fail without the cast.
      const auto c = static_cast<unsigned char>(word[i]);
      if ((c & 0xC0) == 0x80) continue;
      n += c >= 0xE0 ? 2 : 1;
    }
    return n;
  };
  std::string out;
  size_t column = first;
  // At least two spaces must separate head and text. With indent 24, "  -b, --brackets PAIR" (21
  // columns) keeps its text beside it, while "  -u, --user-dictionary FILE" (28) sends it to the
  // next line. When `first` is 0 no empty line is made.
  if (column > 0 && column + 2 > indent) {  // no room for the text beside the head
    out += "\n";
    column = 0;
  }
  bool lineStart = true;
  // Splitting at white space makes every run of blanks in the text one space.
  std::istringstream words{std::string(text)};
  for (std::string word; words >> word;) {
    // The 1 is the space before the word, and a line may reach `width` exactly. A word at a line's
    // start is never moved on, so one wider than the line is written whole and sticks out, with no
    // empty line before it.
    if (!lineStart && column + 1 + columns(word) > width) {
      out += "\n";
      column = 0;
      lineStart = true;
    }
    if (lineStart) {
      // Cannot wrap below zero: at a line's start the column is 0, or a `first` that the test
      // above found at least two short of the indent.
      out += std::string(indent - column, ' ');
      column = indent;
    } else {
      out += ' ';
      ++column;
    }
    out += word;
    column += columns(word);
    lineStart = false;
  }
  // The line is ended here even for an empty text, so callers add no newline of their own.
  return out + "\n";
}

// Text as roff: backslashes and hyphens escaped, no line starting with a
// control character.
std::string Roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    // "\e" prints a backslash, and "\-" a minus that can be copied and searched for, where a bare
    // hyphen may be set as a typographic one: "--mark" becomes "\-\-mark".
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  // Put in after the loop, which would otherwise escape its backslash. "\&" prints nothing but
  // keeps the dot or quote from opening a request. Only the first character is looked at, so a
  // text must be a single line, as those in the tables are.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

}  // namespace

// Both spans look into constants of this file, so they and the pointers FindOption returns stay
// valid for the whole run.
std::span<const OptionInfo> OptionTable() { return kOptions; }
std::span<const EnvironmentInfo> EnvironmentTable() { return kEnvironment; }

const OptionInfo* FindOption(std::string_view name) {
  // Whole names only: neither "--out" nor "--output=x" is found, so a value has to be split off
  // before the call. An empty name finds nothing, since every entry has a long name.
  for (const OptionInfo& option : kOptions)
    if (option.Named(name)) return &option;
  return nullptr;
}

std::string OptionsHelp() {
  constexpr size_t kColumn = 24;
  std::string out = "Options:\n";
  for (const OptionInfo& o : kOptions) {
    std::string head = "  ";
    // Four blanks stand in for "-b, ", so the long names line up whether or not there is a short
    // one.
    head += o.Short.empty() ? "    " : std::string(o.Short) + ", ";
    head += o.Long;
    if (!o.Value.empty()) head += " " + std::string(o.Value);
    out += head;
    // Wrap wants columns and gets bytes, which agree because the option names and value names are
    // ASCII.
    out += Wrap(o.Help, kColumn, head.size());
    for (const OptionValue& v : o.Values) {
      std::string item = std::string(kColumn + 2, ' ') + std::string(v.Word);
      out += item;
      // The words start at column 26 and their texts at 36, which leaves room for words of up to
      // eight letters, such as "ruby-rtf"; a longer one gets its text on the next line.
      out += Wrap(v.Text, kColumn + 12, item.size());
    }
    if (!o.After.empty()) out += Wrap(o.After, kColumn, 0);
  }
  out += "\nEnvironment:\n";
  for (const EnvironmentInfo& e : kEnvironment) {
    out += "  " + std::string(e.Name) + "\n";
    out += Wrap(e.Help, kColumn, 0);
  }
  return out;
}

std::string OptionsManual() {
  std::string out;
  for (const OptionInfo& o : kOptions) {
    out += ".TP\n.BR ";
    // .BR sets its arguments in bold and roman by turns. The quoted comma is an argument of its
    // own, so the long name falls on a bold turn with or without a short one: .BR \-b ", "
    // \-\-brackets " \fIPAIR\fR".
    if (!o.Short.empty()) out += Roff(o.Short) + " \", \" ";
    out += Roff(o.Long);
    if (!o.Value.empty()) out += " \" \\fI" + Roff(o.Value) + "\\fR\"";
    out += "\n" + Roff(o.Help) + "\n";
    if (!o.Values.empty()) {
      // .RS indents the list of values below its option, and .RE must close it, or the options
      // after it would be indented too.
      out += ".RS\n";
      for (const OptionValue& v : o.Values) out += ".TP\n.B " + Roff(v.Word) + "\n" + Roff(v.Text) + "\n";
      out += ".RE\n";
    }
    // .IP without a tag starts a new paragraph at the option text's indent; a plain paragraph
    // would fall back to the margin.
    if (!o.After.empty()) out += ".IP\n" + Roff(o.After) + "\n";
  }
  return out;
}

std::string EnvironmentManual() {
  std::string out;
  // The same .TP items as for the options, with no section heading written. Roff leaves the
  // underscores in the names as they are.
  for (const EnvironmentInfo& e : kEnvironment)
    out += ".TP\n.B " + Roff(e.Name) + "\n" + Roff(e.Help) + "\n";
  return out;
}

}  // namespace kanasoe::cli
