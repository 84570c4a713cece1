// kanasoe-cli --format pdf run as a program and read back with poppler's
// tools: no Japanese font refused, characters beyond U+FFFF searchable,
// pages written as they fill from every kind of input.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct CliResult {
  int Status;
  std::string Err;
};

class PdfOutput : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kanasoe-pdf-test-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  CliResult Cli(const std::string& args, const std::string& env = "") {
    const std::string command = env + " " + KANASOE_CLI + " " + args + " </dev/null >" +
                                (dir_ / "out").string() + " 2>" + (dir_ / "err").string();
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), ReadAll(dir_ / "err")};
  }
  std::string Text(const fs::path& pdf, const std::string& options = "") {
    const std::string command = "pdftotext " + options + " '" + pdf.string() + "' '" + (dir_ / "text").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadAll(dir_ / "text");
  }
  // A fontconfig of its own that knows only the fonts in `fontDir` (none: no fonts).
  std::string FontConfig(const std::string& fontDir) {
    const fs::path conf = Write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig>" +
                                                  (fontDir.empty() ? "" : "<dir>" + fontDir + "</dir>") +
                                                  "<cachedir>" + (dir_ / "cache").string() +
                                                  "</cachedir></fontconfig>\n");
    return "FONTCONFIG_FILE=" + conf.string();
  }
  fs::path dir_;
};

// Kanji and kana would all be boxes: the PDF is refused, the font named, and
// the output (a file as much as standard output) left as it was.
TEST_F(PdfOutput, NoJapaneseFontIsRefusedNamingTheFont) {
  const fs::path in = Write("in.txt", "漢字を書く\n");
  struct Case {
    const char* name;
    std::string fonts;
  };
  const Case cases[] = {{"no font at all", ""}, {"Latin fonts only", "/usr/share/fonts/truetype/dejavu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string env = FontConfig(c.fonts);
    const fs::path pdf = Write("kept.pdf", "what the user had");
    CliResult run = Cli("-f pdf -o " + pdf.string() + " " + in.string(), env);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("no installed font shows Japanese: \""), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("\" is missing"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadAll(pdf), "what the user had");
    run = Cli("-f pdf " + in.string(), env);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(ReadAll(dir_ / "out"), "");
  }
}

// Every object is where the cross-reference table says: the text maps grow
// when characters beyond U+FFFF are added, and what follows them moves.
void ExpectObjectsWhereTheTableSays(const std::string& pdf) {
  std::smatch start;
  ASSERT_TRUE(std::regex_search(pdf, start, std::regex("startxref\\s+(\\d+)\\s+%%EOF\\s*$")));
  const size_t xref = std::stoul(start[1]);
  ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
  const size_t count_at = pdf.find(' ', xref + 5);
  const int count = std::stoi(pdf.substr(count_at + 1));
  size_t entry = pdf.find('\n', xref + 5) + 1;
  for (int object = 0; object < count; ++object, entry += 20) {
    if (pdf[entry + 17] != 'n') continue;
    const size_t offset = std::stoul(pdf.substr(entry, 10));
    EXPECT_EQ(pdf.compare(offset, std::to_string(object).size() + 6, std::to_string(object) + " 0 obj"), 0)
        << "object " << object << " at " << offset;
  }
}

TEST_F(PdfOutput, KanjiBeyondU10000CanBeSearchedFor) {
  const fs::path in = Write("in.txt", "𠮷野家で𠀋を食べた。\n次の行に𠮷と𩸽。\n");
  for (const std::string writing : {"", "--vertical"}) {
    SCOPED_TRACE(writing);
    const fs::path pdf = dir_ / "out.pdf";
    const CliResult run = Cli("-f pdf " + writing + " -o " + pdf.string() + " " + in.string());
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string text = Text(pdf);
    for (const char* c : {"𠮷", "𠀋", "𩸽"}) EXPECT_NE(text.find(c), std::string::npos) << c << "\n" << text;
    if (writing.empty()) EXPECT_NE(text.find("𠮷野家"), std::string::npos) << text;
    ExpectObjectsWhereTheTableSays(ReadAll(pdf));
  }
}

// Many pages from a file, from standard input and from several inputs: each
// page written as it fills, all of them there, in order, with their readings.
TEST_F(PdfOutput, ManyPagesFromEveryKindOfInput) {
  std::string lines;
  for (int i = 1; i <= 400; ++i) lines += "No" + std::to_string(i) + "、漢字を書く。\n";
  const fs::path in = Write("in.txt", lines);
  const fs::path more = Write("more.txt", "最後に東京へ。\n");
  struct Case {
    const char* name;
    std::string args;
  };
  const Case cases[] = {{"a file", in.string() + " " + more.string() + " >"},
                        {"standard input", "- " + more.string() + " <" + in.string() + " >"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path pdf = dir_ / "out.pdf";
    const std::string command = std::string(KANASOE_CLI) + " -f pdf " + c.args + pdf.string() + " 2>" +
                                (dir_ / "err").string();
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << ReadAll(dir_ / "err");
    std::string text = Text(pdf, "-raw");
    std::erase_if(text, [](char c) { return c == '\n' || c == ' ' || c == '\f'; });
    const size_t first = text.find("No1、漢字かんじを書かく。");
    const size_t last = text.find("No400、漢字かんじを書かく。");
    const size_t end = text.find("最後さいごに東京とうきょうへ。");
    EXPECT_NE(first, std::string::npos) << text.substr(0, 400);
    EXPECT_NE(last, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    EXPECT_LT(first, last);
    EXPECT_LT(last, end);
    const std::string info = "pdfinfo " + pdf.string() + " > " + (dir_ / "info").string();
    ASSERT_EQ(std::system(info.c_str()), 0);
    std::smatch pages;
    const std::string infoText = ReadAll(dir_ / "info");
    ASSERT_TRUE(std::regex_search(infoText, pages, std::regex("Pages:\\s+(\\d+)")));
    EXPECT_GE(std::stoi(pages[1]), 8);
    ExpectObjectsWhereTheTableSays(ReadAll(pdf));
  }
}

}  // namespace
