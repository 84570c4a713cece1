#include "cli/cli_options.h"

#include <gtest/gtest.h>

namespace kanasoe::cli {
namespace {

TEST(ParseOptions, Values) {
  std::string error;
  auto options = ParseOptions({"-b", "()", "--mark=star", "-x", "3", "-d", "/dic", "a.txt", "--",
                               "-b"},
                              error);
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
  options = ParseOptions({"--second-dicdir=/uni"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_FALSE(options->SingleDictionary);
  EXPECT_NE(HelpText().find("--second-dicdir"), std::string::npos);
  EXPECT_NE(HelpText().find("--single"), std::string::npos);
}

TEST(ParseOptions, FormatNamesAreTheRubyFormatsAndBrackets) {
  struct Case {
    std::vector<std::string> args;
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

TEST(ParseOptions, ErrorsNameTheArgument) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  } cases[] = {
      {{"--colour"}, "--colour"},   {{"-b", "<<"}, "<<"}, {{"--mark", "x"}, "x"},
      {{"-x", "7"}, "7"},           {{"-x"}, "-x"},       {{"--exclude=-1"}, "-1"},
      {{"--second-dicdir="}, "--second-dicdir"},
      {{"-f", "docx"}, "docx"},     {{"--format"}, "--format"},
      {{"-f", "pdf", "--paper", "A3"}, "A3"},  {{"--paper"}, "--paper"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace kanasoe::cli
