/*
 * Runs argument lists through ParseOptions and checks either the filled options or the error text.
 * A successful parse gives an optional holding settings, page layout and file names; a refused one
 * gives an empty optional and puts its message in the string passed by reference. The later tests
 * take the option table as the reference: they walk its rows and look for each name in the help
 * text and in the manual page read from disk, then look the name up again with FindOption.
 */
#include "cli/cli_options.h"

#include <fstream>
#include <iterator>

#include "cli/option_table.h"

#include <gtest/gtest.h>

namespace kanasoe::cli {
namespace {

TEST(ParseOptions, Values) {
  std::string error;
  // Mixes the accepted spellings: a value as the next argument, a value joined with "=", and a
  // bare file name. After "--" nothing is an option any more, so the second "-b" ends up in Files.
  auto options = ParseOptions({"-b", "()", "--mark=star", "-x", "3", "-d", "/dic", "a.txt", "--",
                               "-b"},
                              error);
  // Has to stop the test on failure, since the lines below dereference the optional.
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->Settings.RubiChar(), u"()");
  EXPECT_EQ(options->Settings.KanjiMark(), u"★");
  EXPECT_EQ(options->Settings.ExceptRubiLevel, 3);
  EXPECT_EQ(options->MeCabDictionaryDir, "/dic");
  EXPECT_EQ(options->Files, (std::vector<std::string>{"a.txt", "-b"}));
}

TEST(ParseOptions, SecondDictionary) {
  std::string error;
  auto options = ParseOptions({"--second-dicdir", "/uni", "--single"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->SecondMeCabDictionaryDir, "/uni");
  EXPECT_TRUE(options->SingleDictionary);
  // Each call starts from defaults: the --single of the parse above does not carry over.
  options = ParseOptions({"--second-dicdir=/uni"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_FALSE(options->SingleDictionary);
  EXPECT_NE(HelpText().find("--second-dicdir"), std::string::npos);
  EXPECT_NE(HelpText().find("--single"), std::string::npos);
}

TEST(ParseOptions, FormatNamesAreTheRubyFormatsAndBrackets) {
  struct Case {
    std::vector<std::string> args;
    // Empty both when no format is given and when "brackets" is named, so RubyOutput does not tell
    // the two apart.
    std::optional<ruby::RubyFormat> format;
  } cases[] = {
      {{}, std::nullopt},
      {{"-f", "brackets"}, std::nullopt},
      {{"--format", "html"}, ruby::RubyFormat::Html},
      {{"--format=ruby-rtf"}, ruby::RubyFormat::RubyRtf},
      {{"-f", "novel", "-f", "brackets"}, std::nullopt},  // the last one counts
      {{"-f", "novel"}, ruby::RubyFormat::Novel},
  };
  for (const auto& c : cases) {
    std::string error;
    auto options = ParseOptions(c.args, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->RubyOutput, c.format);
  }
}

TEST(ParseOptions, PdfWithDirectionAndPaper) {
  std::string error;
  auto options = ParseOptions({"-f", "pdf", "--vertical", "--paper", "b5", "-o", "out.pdf"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->Pdf);
  // PDF is not a RubyFormat: it sets its own flag and leaves RubyOutput empty.
  EXPECT_FALSE(options->RubyOutput);
  EXPECT_EQ(options->Page.Writing, page::Direction::Vertical);
  EXPECT_EQ(options->Page.PaperSize, page::Paper::B5);
  options = ParseOptions({"-f", "pdf", "-f", "html"}, error);  // the last one counts
  ASSERT_TRUE(options) << error;
  EXPECT_FALSE(options->Pdf);
  EXPECT_EQ(options->Page.Writing, page::Direction::Horizontal);
  EXPECT_EQ(options->Page.PaperSize, page::Paper::A4);
  EXPECT_NE(HelpText().find("--vertical"), std::string::npos);
}

TEST(ParseOptions, PdfPagesAreNumberedUnlessAskedNot) {
  std::string error;
  auto options = ParseOptions({"-f", "pdf", "-o", "out.pdf"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->Page.PageNumbers);
  options = ParseOptions({"-f", "pdf", "--no-page-numbers", "-o", "out.pdf"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_FALSE(options->Page.PageNumbers);
  EXPECT_FALSE(ParseOptions({"--no-page-numbers=1"}, error));
  EXPECT_NE(HelpText().find("--no-page-numbers"), std::string::npos);
  // The manual text is roff, where a hyphen is written "\-", so the plain spelling would not be
  // found.
  EXPECT_NE(OptionsManual().find("no\\-page\\-numbers"), std::string::npos);
}

TEST(ParseOptions, ErrorsNameTheArgument) {
  struct Case {
    std::vector<std::string> args;
    // Text the message must contain. An option is named as it was typed: "-d" with an empty value
    // gives "-d needs a folder", not "--dicdir needs a folder".
    std::string mentions;
  } cases[] = {
      {{"--colour"}, "--colour"},   {{"-b", "<<"}, "<<"}, {{"--mark", "x"}, "x"},
      {{"-x", "7"}, "7"},           {{"-x"}, "-x"},       {{"--exclude=-1"}, "-1"},
      {{"--second-dicdir="}, "--second-dicdir"},
      // An empty file or folder name is refused for every option that takes one.
      {{"--dicdir", ""}, "--dicdir needs a folder"}, {{"-d", ""}, "-d needs a folder"},
      {{"--dicdir="}, "--dicdir needs a folder"},    {{"-u", ""}, "-u needs a file"},
      {{"--output="}, "--output needs a file"},
      {{"-f", "docx"}, "docx"},     {{"--format"}, "--format"},
      {{"-f", "pdf", "--paper", "A3"}, "A3"},  {{"--paper"}, "--paper"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a message left by the case before cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

// The manual page is made from the same table as --help: every option and
// variable --help names is in the page the package installs.
TEST(OptionTable, HelpAndTheManualPageNameEveryOption) {
  std::ifstream in(KANASOE_CLI_MANUAL);
  ASSERT_TRUE(in) << KANASOE_CLI_MANUAL;
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Spells a name as the page does: "--format" becomes "\-\-format".
  auto roff = [](std::string_view word) {
    std::string out;
    for (char c : word) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
  };
  const std::string help = HelpText();
  // By reference, because the address of the row is compared below; a copy would never match.
  for (const OptionInfo& option : OptionTable()) {
    for (std::string_view name : {option.Short, option.Long}) {
      // An option may lack one of its two names, and searching for an empty string succeeds
      // anywhere.
      if (name.empty()) continue;
      SCOPED_TRACE(std::string(name));
      EXPECT_NE(help.find(std::string(name)), std::string::npos);
      EXPECT_NE(page.find(roff(name)), std::string::npos);
      // Also fails if two rows share a name, as the lookup can return only one of them.
      EXPECT_EQ(FindOption(name), &option);
    }
    // Switches have an empty Value; for the others the page shows the value's name in italics,
    // which "\fI" starts.
    if (!option.Value.empty()) {
      EXPECT_NE(page.find("\\fI" + std::string(option.Value)), std::string::npos);
    }
  }
  for (const EnvironmentInfo& variable : EnvironmentTable()) {
    SCOPED_TRACE(std::string(variable.Name));
    EXPECT_NE(help.find(std::string(variable.Name)), std::string::npos);
    EXPECT_NE(page.find(".B " + std::string(variable.Name)), std::string::npos);
  }
  // What the page lacked while it was kept by hand.
  for (const char* word : {"\\-\\-format", "\\-\\-second\\-dicdir", "\\-\\-single",
                           "KANASOE_MECAB_SECOND_DICDIR", "ruby\\-rtf"})
    EXPECT_NE(page.find(word), std::string::npos) << word;
}

// Each switch and each option with a value parses through the table, and a
// value given to a switch is refused.
TEST(OptionTable, SwitchesTakeNoValue) {
  std::string error;
  EXPECT_FALSE(ParseOptions({"--single=yes"}, error));
  // The message repeats the whole argument, value included.
  EXPECT_EQ(error, "unknown option: --single=yes");
  EXPECT_FALSE(ParseOptions({"--help=1"}, error));
  // Asking for help is a successful parse, and the options given before it are still applied.
  auto options = ParseOptions({"--color=none", "-h"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_FALSE(options->Settings.IsRubiColor);
  EXPECT_TRUE(options->Help);
  EXPECT_FALSE(ParseOptions({"--brackets"}, error));
  EXPECT_EQ(error, "option --brackets needs a value");
}

}  // namespace
}  // namespace kanasoe::cli
