// kanasoe-cli --format json, run as a program with the real dictionary and
// its output parsed back.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Result {
  int Status;
  std::vector<nlohmann::json> Lines;
  std::string Err;
};

Result RunJson(const std::string& input, const std::string& args = "") {
  const fs::path dir = fs::temp_directory_path() / ("kanasoe-json-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "in", std::ios::binary) << input;
  const std::string command = std::string(KANASOE_CLI) + " -f json " + args + " <" +
                              (dir / "in").string() + " >" + (dir / "out").string() + " 2>" +
                              (dir / "err").string();
  const int status = std::system(command.c_str());
  Result result{WEXITSTATUS(status), {}, {}};
  std::ifstream out(dir / "out", std::ios::binary);
  for (std::string line; std::getline(out, line);) result.Lines.push_back(nlohmann::json::parse(line));
  std::ifstream err(dir / "err");
  result.Err.assign(std::istreambuf_iterator<char>(err), {});
  fs::remove_all(dir);
  return result;
}

// The code points [start, end) of a UTF-8 string.
std::string CodePoints(const std::string& s, int start, int end) {
  std::string out;
  int n = 0;
  for (size_t i = 0; i < s.size();) {
    size_t len = (s[i] & 0x80) == 0 ? 1 : (s[i] & 0xE0) == 0xC0 ? 2 : (s[i] & 0xF0) == 0xE0 ? 3 : 4;
    if (n >= start && n < end) out += s.substr(i, len);
    i += len;
    ++n;
  }
  return out;
}

TEST(JsonOutput, OneObjectPerLineWithEveryRunParsedBack) {
  // 😀 is two UTF-16 units but one code point: offsets after it count it once.
  const Result r = RunJson("😀で漢字を書く\n\nかなだけ\r\n東京へ行った\n𠮷");
  ASSERT_EQ(r.Status, 0) << r.Err;
  ASSERT_EQ(r.Lines.size(), 5u);
  for (size_t i = 0; i < r.Lines.size(); ++i) EXPECT_EQ(r.Lines[i]["line"], i + 1);
  EXPECT_EQ(r.Lines[1]["text"], "");
  EXPECT_TRUE(r.Lines[1]["runs"].empty());
  EXPECT_EQ(r.Lines[2]["text"], "かなだけ");  // the CR of CR LF is not part of the text
  EXPECT_TRUE(r.Lines[2]["runs"].empty());

  const nlohmann::json& first = r.Lines[0];
  const std::string text = first["text"];
  EXPECT_EQ(text, "😀で漢字を書く");
  std::vector<std::string> bases, readings;
  for (const auto& run : first["runs"]) {
    // The offsets are code points of the line, and the base is what they cut.
    EXPECT_EQ(CodePoints(text, run["start"], run["end"]), run["base"]);
    bases.push_back(run["base"]);
    readings.push_back(run["reading"]);
    const double p = run["probability"];
    EXPECT_GT(p, 0.0);
    EXPECT_LE(p, 1.0);
    EXPECT_TRUE(run["uncertain"].is_boolean());
    // How likely the reading is wrong, beside whether that makes it uncertain.
    const double wrong = run["error_probability"];
    EXPECT_GE(wrong, 0.0);
    EXPECT_LT(wrong, 1.0);
    ASSERT_FALSE(run["alternatives"].empty());
    EXPECT_EQ(run["alternatives"][0]["reading"], run["reading"]);
    for (const auto& a : run["alternatives"]) {
      EXPECT_TRUE(a["reading"].is_string());
      EXPECT_TRUE(a["probability"].is_number());
      ASSERT_FALSE(a["sources"].empty());
      EXPECT_TRUE(a["sources"][0].is_string());
    }
  }
  EXPECT_EQ(bases, (std::vector<std::string>{"漢字", "書"}));
  EXPECT_EQ(readings, (std::vector<std::string>{"かんじ", "か"}));
  EXPECT_EQ(r.Lines[0]["runs"][0]["start"], 2);
  EXPECT_EQ(r.Lines[3]["runs"][0]["alternatives"][0]["sources"][0], "IPADIC");
  // A run without reading: "?", sure of nothing, no alternatives.
  const auto& failed = r.Lines[4]["runs"][0];
  EXPECT_EQ(failed["base"], "𠮷");
  EXPECT_EQ(failed["reading"], "?");
  EXPECT_EQ(failed["probability"], 0.0);
  EXPECT_EQ(failed["uncertain"], true);
  EXPECT_EQ(failed["error_probability"], 1.0);
  EXPECT_TRUE(failed["alternatives"].empty());
  EXPECT_NE(r.Err.find("1 kanji runs got no reading"), std::string::npos);
}

TEST(JsonOutput, UserDictionaryWordsAndTextThatNeedsEscaping) {
  const fs::path dic = fs::temp_directory_path() / ("kanasoe-json-dic-" + std::to_string(::getpid()) + ".ini");
  std::u16string ini = u"\uFEFF[RubiDic]\r\nへ行った=へ行<ゆ>った\r\n";
  std::string bytes;
  for (char16_t c : ini) bytes += {char(c & 0xFF), char(c >> 8)};
  std::ofstream(dic, std::ios::binary) << bytes;
  const Result r = RunJson("\"東京\"\tへ行った\\\n", "-u " + dic.string());
  fs::remove(dic);
  ASSERT_EQ(r.Status, 0) << r.Err;
  ASSERT_EQ(r.Lines.size(), 1u);
  EXPECT_EQ(r.Lines[0]["text"], "\"東京\"\tへ行った\\");
  const auto& runs = r.Lines[0]["runs"];
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0]["base"], "東京");
  EXPECT_EQ(runs[1]["base"], "行");  // the kanji the dictionary's reading sits over
  EXPECT_EQ(runs[1]["start"], 6);
  EXPECT_EQ(runs[1]["reading"], "ゆ");
  EXPECT_EQ(runs[1]["probability"], 1.0);
  EXPECT_EQ(runs[1]["alternatives"][0]["sources"][0], "user dictionary");
}

// 𠮷 is one code point of two UTF-16 units: the word's base starts with it.
TEST(JsonOutput, AUserDictionaryWordMayStartWithAKanjiOutsideTheBasicPlane) {
  const fs::path dic = fs::temp_directory_path() / ("kanasoe-json-astral-" + std::to_string(::getpid()) + ".ini");
  std::u16string ini = u"\uFEFF[RubiDic]\r\n\xD842\xDFB7野家=\xD842\xDFB7野家<よしのや>\r\n";
  std::string bytes;
  for (char16_t c : ini) bytes += {char(c & 0xFF), char(c >> 8)};
  std::ofstream(dic, std::ios::binary) << bytes;
  const Result r = RunJson("あの\xF0\xA0\xAE\xB7野家で\n", "-u " + dic.string());
  fs::remove(dic);
  ASSERT_EQ(r.Status, 0) << r.Err;
  ASSERT_EQ(r.Lines.size(), 1u);
  const auto& runs = r.Lines[0]["runs"];
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0]["base"], "\xF0\xA0\xAE\xB7野家");
  EXPECT_EQ(runs[0]["start"], 2);
  EXPECT_EQ(runs[0]["end"], 5);
  EXPECT_EQ(runs[0]["reading"], "よしのや");
}

TEST(JsonOutput, BadInputFailsWithTheOffsetNamed) {
  const Result r = RunJson("漢字\n\xff\n");
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Lines.size(), 1u);
  EXPECT_NE(r.Err.find("invalid UTF-8 at byte offset 7"), std::string::npos) << r.Err;
}

TEST(JsonOutput, RefusesAnOutputFile) {
  const Result r = RunJson("", "-o x.txt");
  EXPECT_EQ(r.Status, 2);
  EXPECT_NE(r.Err.find("--format json"), std::string::npos);
}

// A failed reading left in the text is read again: the runs' places count in
// the text as the pass reads it, without the "<?>".
TEST(JsonOutput, AFailedReadingInTheTextIsReadAgainAndPlacesStayRight) {
  const Result r = RunJson("漢字<?>と東京\n");
  ASSERT_EQ(r.Status, 0) << r.Err;
  ASSERT_EQ(r.Lines.size(), 1u);
  const std::string text = r.Lines[0]["text"];
  EXPECT_EQ(text, "漢字と東京");
  ASSERT_EQ(r.Lines[0]["runs"].size(), 2u);
  for (const auto& run : r.Lines[0]["runs"]) EXPECT_EQ(CodePoints(text, run["start"], run["end"]), run["base"]);
  EXPECT_EQ(r.Lines[0]["runs"][1]["base"], "東京");
}

// A line longer than a piece, with pairs between its runs: from standard
// input it comes in pieces, from a file whole; either way every run's place
// counts the code points of the line before it.
TEST(JsonOutput, PlacesHoldAlongALongLineFromStandardInputAndFromAFile) {
  std::string line;
  for (int i = 0; i < 500; ++i) line += "東京へ😀行った。";
  const fs::path file = fs::temp_directory_path() / ("kanasoe-json-long-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(file, std::ios::binary) << line << "\n";
  struct Case {
    const char* name;
    std::string input, args;
  };
  const Case cases[] = {{"standard input", line + "\n", ""}, {"a file", "", file.string()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = RunJson(c.input, c.args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    ASSERT_EQ(r.Lines.size(), 1u);
    const std::string text = r.Lines[0]["text"];
    EXPECT_EQ(text, line);
    const auto& runs = r.Lines[0]["runs"];
    ASSERT_EQ(runs.size(), 1000u);
    int last = -1;
    for (const auto& run : runs) {
      EXPECT_EQ(CodePoints(text, run["start"], run["end"]), run["base"]);
      EXPECT_GT(run["start"].get<int>(), last);
      last = run["start"];
    }
    EXPECT_EQ(runs[999]["start"], 499 * 8 + 4);  // 8 code points a sentence, 行 the fifth
  }
  fs::remove(file);
}

// A lone low surrogate in a UTF-16 file is written as U+FFFD, one code
// point: the places after it count it once, not as the second half of a pair.
TEST(JsonOutput, PlacesCountALoneSurrogateOfUtf16Input) {
  const fs::path file = fs::temp_directory_path() / ("kanasoe-json-lone-" + std::to_string(::getpid()) + ".txt");
  const std::u16string text = u"\uFEFF漢字\xDC00を書く\r\n";
  std::string bytes;
  for (char16_t c : text) bytes += {char(c & 0xFF), char(c >> 8)};
  std::ofstream(file, std::ios::binary) << bytes;
  const Result r = RunJson("", "--single " + file.string());
  fs::remove(file);
  ASSERT_EQ(r.Status, 0) << r.Err;
  ASSERT_EQ(r.Lines.size(), 1u);
  const std::string line = r.Lines[0]["text"];
  EXPECT_EQ(line, "漢字\uFFFDを書く");
  const auto& runs = r.Lines[0]["runs"];
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1]["base"], "書");
  EXPECT_EQ(runs[1]["start"], 4);
  for (const auto& run : runs) EXPECT_EQ(CodePoints(line, run["start"], run["end"]), run["base"]);
}

// A line whose runs take more than the writer holds in memory: they are
// kept aside and come back whole and in order after the text.
TEST(JsonOutput, ALineWithMoreRunsThanAreHeldComesOutWhole) {
  std::string line;
  for (int i = 0; i < 12000; ++i) line += "東京へ行った。";
  const Result r = RunJson(line + "\n" + "漢字\n", "--single");
  ASSERT_EQ(r.Status, 0) << r.Err;
  ASSERT_EQ(r.Lines.size(), 2u);
  EXPECT_EQ(r.Lines[0]["text"], line);
  const auto& runs = r.Lines[0]["runs"];
  ASSERT_EQ(runs.size(), 24000u);
  for (size_t i = 0; i < runs.size(); i += 997) {
    EXPECT_EQ(runs[i]["start"], (i / 2) * 7 + (i % 2 ? 3 : 0));
    EXPECT_EQ(runs[i]["base"], i % 2 ? "行" : "東京");
  }
  EXPECT_EQ(runs[23999]["start"], 11999 * 7 + 3);
  ASSERT_EQ(r.Lines[1]["runs"].size(), 1u);  // the next line starts with none held over
  EXPECT_EQ(r.Lines[1]["runs"][0]["base"], "漢字");
}

}  // namespace
