// An Aozora Bunko text (Shift_JIS, CR LF, the notation guide in its header)
// through the filter with the real dictionary: the text outputs keep every
// note as written and put no reading inside one, a character given as a
// note is read as that character, and the page outputs print it, break the
// page at 改ページ and set 傍点.
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSample = fs::path(KANASOE_CLI_TEST_DATA) / "aozora_sample.txt";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The file's text in UTF-8 with its lines ended "\n", as the filter ends them.
std::string FromShiftJis(std::string bytes) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string out(bytes.size() * 3, '\0');
  char* in = bytes.data();
  char* to = out.data();
  size_t inLeft = bytes.size(), outLeft = out.size();
  EXPECT_NE(iconv(cd, &in, &inLeft, &to, &outLeft), size_t(-1));
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  std::string lines;
  for (char c : out)
    if (c != '\r') lines += c;
  return lines;
}

// The notes ［＃…］ of a UTF-8 text (with the ※ before a character note), in order.
std::vector<std::string> Notes(const std::string& text) {
  std::vector<std::string> notes;
  const std::string open = "［＃", close = "］";
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    int depth = 0;
    size_t end = at;
    for (; end < text.size(); ++end) {
      if (text.compare(end, open.size(), open) == 0) ++depth;
      if (text.compare(end, close.size(), close) == 0 && --depth == 0) break;
    }
    notes.push_back(text.substr(at, end + close.size() - at));
    at = end;
  }
  return notes;
}

// `text` without the readings the filter put in (<…> and ｜…《…》 of ours).
std::string WithoutBrackets(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      i = text.find('>', i);
      continue;
    }
    out += text[i];
  }
  return out;
}

class AozoraText : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kanasoe-aozora-test-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Cli(const std::string& args) {
    const std::string command = std::string(KANASOE_CLI) + " " + args + " '" + kSample.string() +
                                "' >" + (dir_ / "out").string() + " 2>/dev/null";
    const int status = std::system(command.c_str());
    // 0, or 1 where 挘 and 澇 are in no dictionary: never a failure of the run.
    EXPECT_LE(WEXITSTATUS(status), 1) << command;
    return ReadAll(dir_ / "out");
  }
  fs::path dir_;
};

TEST_F(AozoraText, BracketsKeepEveryNoteAndReadTheCharacterANoteGives) {
  const std::string input = FromShiftJis(ReadAll(kSample));
  const std::string out = Cli("");
  EXPECT_EQ(Notes(out), Notes(input));
  EXPECT_EQ(Notes(input).size(), 12u);
  // Nothing but readings was added: no note changed, no reading inside one.
  // The text's own ruby outside the notes comes out in our brackets.
  std::string expected = input;
  const std::string ruby = "莫迦々々《ばかばか》";
  for (size_t at; (at = expected.find(ruby)) != std::string::npos;)
    expected.replace(at, ruby.size(), "莫迦々々");
  EXPECT_EQ(WithoutBrackets(out), expected);
  EXPECT_NE(out.find("のは莫迦々々<ばかばか>しい話"), std::string::npos);
  EXPECT_NE(out.find("※［＃「土へん＋竒」、U+57FC、278-1］玉<さいたま>の"), std::string::npos);
  EXPECT_NE(out.find("文章<ぶんしょう>［＃「文章《ぶんしょう》」は底本では「文書」］を"), std::string::npos);
}

TEST_F(AozoraText, NovelNotationKeepsEveryNote) {
  const std::string out = Cli("-f novel");
  EXPECT_EQ(Notes(out), Notes(FromShiftJis(ReadAll(kSample))));
  EXPECT_NE(out.find("｜※［＃「土へん＋竒」、U+57FC、278-1］玉《さいたま》の"), std::string::npos);
}

TEST_F(AozoraText, HtmlPrintsCharactersEmphasisAndPageBreaksButNoNote) {
  const std::string out = Cli("-f html");
  EXPECT_EQ(out.find("［＃"), std::string::npos);
  EXPECT_NE(out.find("<ruby>埼玉<rp>"), std::string::npos);
  EXPECT_NE(out.find("澇"), std::string::npos);
  EXPECT_NE(out.find("‼"), std::string::npos);
  EXPECT_NE(out.find("text-emphasis: sesame; -webkit-text-emphasis: sesame\">った</em>"), std::string::npos);
  EXPECT_NE(out.find("<p style=\"break-before: page\">"), std::string::npos);
}

#ifdef KANASOE_CLI_PDF
TEST_F(AozoraText, PdfStartsANewPageAtTheBreakAndPrintsNoNote) {
  const fs::path pdf = dir_ / "sample.pdf";
  Cli("-f pdf -o '" + pdf.string() + "'");
  const std::string text = dir_ / "text";
  auto page = [&](int n) {
    const std::string command = "pdftotext -f " + std::to_string(n) + " -l " + std::to_string(n) +
                                " '" + pdf.string() + "' '" + text + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return ReadAll(text);
  };
  const std::string first = page(1), second = page(2);
  EXPECT_NE(first.find("埼"), std::string::npos);
  EXPECT_NE(first.find("﹅"), std::string::npos);
  EXPECT_EQ(first.find("頁"), std::string::npos);  // the text after the break is on page 2
  EXPECT_NE(second.find("頁"), std::string::npos);
  EXPECT_EQ((first + second).find("［＃"), std::string::npos);
}
#endif

}  // namespace
