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

TEST(ParseOptions, ErrorsNameTheArgument) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  } cases[] = {
      {{"--colour"}, "--colour"},   {{"-b", "<<"}, "<<"}, {{"--mark", "x"}, "x"},
      {{"-x", "7"}, "7"},           {{"-x"}, "-x"},       {{"--exclude=-1"}, "-1"},
      {{"--second-dicdir="}, "--second-dicdir"},
      // An empty file or folder name is refused for every option that takes one.
      {{"--dicdir", ""}, "--dicdir needs a folder"}, {{"-d", ""}, "-d needs a folder"},
      {{"--dicdir="}, "--dicdir needs a folder"},    {{"-u", ""}, "-u needs a file"},
      {{"--output="}, "--output needs a file"},
      {{"-f", "pdf"}, "pdf"},       {{"--format"}, "--format"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace kanasoe::cli
