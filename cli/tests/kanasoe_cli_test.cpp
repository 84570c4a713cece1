// The filter run as a program on real files, with the real dictionary.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "documents/tests/golden_variants.h"
#include "rtf/rtf_reader.h"

namespace {

namespace fs = std::filesystem;

// The exit code and both streams of one run, kept byte for byte so that CR LF and a missing last
// line break show in a comparison.
struct CliRun {
  int status;
  std::string out, err;
};

// Binary, so that no byte is translated. A file that cannot be opened reads as an empty string,
// the same as an empty file.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test a directory of its own, made before it and removed with all it holds after it.
// The process number and the test's name in the path keep tests that run at the same time apart.
class KanasoeCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kanasoe-cli-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The unnamed stream is closed at the end of its statement, so the bytes are in the file before
  // the path is handed to a program. A file of that name is overwritten.
  fs::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }

  // Runs the program through the shell and waits for it. The arguments go into the command as they
  // stand, so a caller must quote brackets and paths with spaces. The names "stdin", "out" and
  // "err" in the directory belong to this method and are overwritten by the next call.
  CliRun Cli(const std::string& args, const std::string& input = {}) {
    // Written even when empty: the program then meets the end of its input at once instead of
    // waiting on the input of the test itself.
    const fs::path in = Write("stdin", input);
    const std::string command = std::string(KANASOE_CLI) + " " + args + " <" + in.string() +
                                " >" + (dir_ / "out").string() + " 2>" + (dir_ / "err").string();
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not the exit code: an exit with 2 comes back as 512, from
    // which WEXITSTATUS takes the 2.
    return {WEXITSTATUS(status), ReadAll(dir_ / "out"), ReadAll(dir_ / "err")};
  }

  fs::path dir_;
};

TEST_F(KanasoeCli, AnnotatesStandardInputLineForLine) {
  // Each line keeps the ending it came with, CR LF or LF, the empty line stays, and the last line,
  // which has no break, gets none.
  const CliRun run = Cli("", "漢字を書く\r\n今日は晴れ\n\nかな");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "漢字<かんじ>を書<か>く\r\n今日<きょう>は晴<は>れ\n\nかな");
  EXPECT_EQ(run.err, "");
}

// A file on standard input is read a few lines ahead, for the second
// dictionary to start on them on another processor; what comes out is what
// the same text gives through a pipe, which is never read ahead.
TEST_F(KanasoeCli, ReadingAFileAheadChangesNothing) {
  // One round adds 16 characters of 3 bytes, 48 bytes, so the loop stops after 834 rounds at 40032
  // bytes.
  std::string longLine;
  while (longLine.size() < 40'000) longLine += "吾輩は猫である。名前はまだ無い。";
  // Puts the cases that reading ahead could upset into one text: a mark, CR LF, a lone CR, a
  // failed reading, repeated lines, a very long line and a stretch of empty ones. The invalid byte
  // comes near the end, so the lines before it are there to be compared.
  const std::string text = "\xEF\xBB\xBF漢字を書く\r\n今日は晴れ\rかな\n漢字<?>の行\n同じ行。\n同じ行。\n\n" +
                           longLine + "\n東京へ行く\n" + std::string(100, '\n') + "一本の木\n\xFF壊れた行\n";
  const fs::path file = Write("text.txt", text);
  const std::string second = " --second-dicdir /var/lib/mecab/dic/ipadic-utf8";
  for (const std::string format : {"", " -f json"}) {
    CliRun runs[2];
    for (int piped = 0; piped < 2; ++piped) {
      // Run 0 has the file itself on standard input, run 1 the same bytes through a pipe. Both
      // forms stand before the program's name, which the shell allows for a redirection too.
      const std::string input = piped ? "cat " + file.string() + " | " : "<" + file.string() + " ";
      const std::string command = input + KANASOE_CLI + second + format + " >" +
                                  (dir_ / "out").string() + " 2>" + (dir_ / "err").string();
      // For a pipeline the shell returns the status of its last command, here the program and not
      // cat.
      const int status = std::system(command.c_str());
      runs[piped] = {WEXITSTATUS(status), ReadAll(dir_ / "out"), ReadAll(dir_ / "err")};
    }
    // The invalid byte makes both runs fail with 1. The messages must match as well, so the offset
    // may not depend on how far ahead the file was read.
    EXPECT_EQ(runs[0].status, 1) << format;
    EXPECT_EQ(runs[0].status, runs[1].status) << format;
    EXPECT_EQ(runs[0].err, runs[1].err) << format;
    EXPECT_NE(runs[0].err.find("invalid UTF-8"), std::string::npos) << runs[0].err;
    EXPECT_EQ(runs[0].out, runs[1].out) << format;
    // Two empty outputs would be equal too; this shows that lines before the bad one were written.
    EXPECT_NE(runs[0].out.find("書"), std::string::npos) << format;
  }
}

// Its own output read again comes out unchanged: a reading already there is
// kept, and only "?" runs are read again.
TEST_F(KanasoeCli, AnnotatedTextKeepsItsReadings) {
  const CliRun first = Cli("", "学校へ行く\n");
  // Stops the test here if it fails, because the second run takes this output as its input.
  ASSERT_EQ(first.out, "学校<がっこう>へ行<い>く\n");
  const CliRun again = Cli("", first.out);
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, first.out);
  EXPECT_EQ(Cli("", "学校<?>へ行く\n").out, "学校<がっこう>へ行<い>く\n");
  // A reading counts as one when it stands in the brackets in use. With "()" 学校 keeps its reading,
  // while "<かんじ>" is plain text, so 漢字 gets a new reading in front of it.
  EXPECT_EQ(Cli("-b '()'", "学校(がっこう)と漢字<かんじ>\n").out,
            "学校(がっこう)と漢字(かんじ)<かんじ>\n");
  const fs::path file = Write("a.txt", "東京<とうきょう>\n");
  EXPECT_EQ(Cli(file.string()).out, "東京<とうきょう>\n");
}

TEST_F(KanasoeCli, OptionsAndFiles) {
  const fs::path a = Write("a.txt", "\xEF\xBB\xBF東京へ行った\n");
  const fs::path b = Write("b.txt", "学校の漢字\n");
  // The files come out in the order named, as one text without the mark of the first. With "-x 1"
  // 学校 gets neither star nor reading, while the other kanji runs get both.
  const CliRun run = Cli("--brackets '()' -m star -x 1 " + a.string() + " " + b.string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "★東京(とうきょう)へ★行(い)った\n学校の★漢字(かんじ)\n");
}

TEST_F(KanasoeCli, UserDictionaryOverridesReadings) {
  // UTF-16LE with its mark, as the window writes it
  std::u16string ini = u"\uFEFF[RubiDic]\r\nへ行った=へ行<ゆ>った\r\n\r\n";
  std::string bytes;
  // Low byte first: the mark U+FEFF goes out as FF FE, and へ, U+3078, as 78 30.
  for (char16_t c : ini) bytes += {char(c & 0xFF), char(c >> 8)};
  const fs::path dic = Write("Dictionary.ini", bytes);
  const CliRun run = Cli("--user-dictionary " + dic.string(), "東京へ行った\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // The entry matches へ行った as a whole and puts ゆ over 行 alone; 東京, which it does not cover, keeps
  // the reading of the main dictionary.
  EXPECT_EQ(run.out, "東京<とうきょう>へ行<ゆ>った\n");

  const CliRun missing = Cli("-u " + (dir_ / "none.ini").string(), "x");
  // A user dictionary that was named but cannot be read ends the run; it is not passed over.
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("none.ini"), std::string::npos) << missing.err;
}

TEST_F(KanasoeCli, ReportsRunsWithoutReading) {
  const CliRun run = Cli("", "\xF0\xA0\xAE\xB7\n");  // 𠮷, unknown to the dictionary
  // A run without reading is no failure: it is marked "?", counted on standard error, and the exit
  // code stays 0.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\xF0\xA0\xAE\xB7<?>\n");
  EXPECT_NE(run.err.find("1 kanji runs got no reading"), std::string::npos) << run.err;
}

TEST_F(KanasoeCli, BadInputIsNamed) {
  CliRun run = Cli("", "漢字\nab\xFF\n");
  EXPECT_EQ(run.status, 1);
  // Offsets count bytes from 0: 漢字 takes 6, the line break 1 and "ab" 2, so the bad byte is at 9.
  EXPECT_NE(run.err.find("standard input: invalid UTF-8 at byte offset 9"), std::string::npos)
      << run.err;

  run = Cli((dir_ / "missing.txt").string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("missing.txt"), std::string::npos);

  run = Cli("--frobnicate");
  // The exit codes tell the causes apart: 1 for input that cannot be read, 2 for a wrong command
  // line, 3 for a dictionary that cannot be opened.
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("--frobnicate"), std::string::npos);

  run = Cli("-d " + (dir_ / "nodic").string(), "漢字");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find((dir_ / "nodic").string()), std::string::npos);
}

// 吾輩は猫である。 in Shift_JIS.
const std::string kSjis = "\x8C\xE1\x94\x79\x82\xCD\x94\x4C\x82\xC5\x82\xA0\x82\xE9\x81\x42\r\n";
const std::string kRtf =
    "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}"
    "{\\colortbl;\\red0\\green0\\blue255;}\\f0 {\\cf1\\b \\'8a\\'bf\\'8e\\'9a}\\par "
    "\\u26481?\\u20140?\\line x\\par}";

// The bytes of a UTF-16LE file with its mark: FF FE, then each unit low byte first, so that 漢,
// U+6F22, becomes 22 6F.
std::string Utf16File(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) bytes += {char(c & 0xFF), char(c >> 8)};
  return bytes;
}

TEST_F(KanasoeCli, DocumentsAreReadAsTheWindowReadsThem) {
  const fs::path sjis = Write("猫 の 文.txt", kSjis);
  const fs::path rtf = Write("doc.rtf", kRtf);
  const fs::path utf16 = Write("u16.txt", Utf16File(u"漢字"));
  // No option names an encoding; the program must tell Shift_JIS, RTF and UTF-16 apart from the
  // files. The quotes keep the path with spaces one argument.
  const CliRun run = Cli("'" + sjis.string() + "' " + rtf.string() + " " + utf16.string());
  EXPECT_EQ(run.status, 0) << run.err;
  // Unlike standard input, documents come out with LF throughout: CR LF, \par and \line each give
  // one, and the UTF-16 file, which ends without a break, gets one too.
  EXPECT_EQ(run.out,
            "吾輩<わがはい>は猫<ねこ>である。\n"
            "漢字<かんじ>\n東京<とうきょう>\nx\n"
            "漢字<かんじ>\n");
}

TEST_F(KanasoeCli, OutputFileIsWrittenAsTheWindowSavesIt) {
  const fs::path sjis = Write("a.txt", kSjis);
  CliRun run = Cli("-o " + (dir_ / "out.txt").string() + " " + sjis.string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // The comparison is of whole files, so the mark, the byte order and the CR LF at the end count
  // as much as the text.
  EXPECT_EQ(ReadAll(dir_ / "out.txt"), Utf16File(u"吾輩<わがはい>は猫<ねこ>である。\r\n"));

  // Any other name gets RTF, the readings coloured: red unless told.
  struct Case {
    std::string options;
    std::optional<kanasoe::rtf::Rgb> colour;
  } cases[] = {{"", kanasoe::rtf::Rgb{255, 0, 0}},
               {"--colour blue", kanasoe::rtf::Rgb{0, 0, 255}},
               {"-c none", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // The capitals matter: ".TXT" is not taken for ".txt", so this name gets RTF.
    run = Cli(c.options + " -o " + (dir_ / "out.TXT").string(), kRtf);  // RTF from standard input
    EXPECT_EQ(run.status, 0) << run.err;
    const kanasoe::rtf::Document back = kanasoe::rtf::ReadRtf(ReadAll(dir_ / "out.TXT"));
    // The \line comes back as U+2028 inside its paragraph, while the end of a paragraph reads as a
    // line break.
    EXPECT_EQ(kanasoe::rtf::PlainText(back), u"漢字<かんじ>\n東京<とうきょう>\u2028x\n");
    std::u16string coloured;
    for (const auto& paragraph : back.paragraphs)
      for (const auto& run : paragraph.runs)
        if (c.colour && run.format.color == c.colour) coloured += run.text;
    // With blue, this also shows that the base text loses its own colour: 漢字 is blue in the input
    // and would be gathered here with the readings if it stayed so.
    EXPECT_EQ(coloured, c.colour ? u"<かんじ><とうきょう>" : u"");
  }
}

TEST_F(KanasoeCli, OutputFileErrors) {
  const fs::path a = Write("a.txt", "x"), b = Write("b.txt", "y");
  // Two inputs for one RTF file are an error of the command line, hence 2 and not 1.
  CliRun run = Cli("-o " + (dir_ / "o.rtf").string() + " " + a.string() + " " + b.string());
  EXPECT_EQ(run.status, 2);
  run = Cli("-c pink", "x");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("pink"), std::string::npos);

  // A file that cannot be replaced is left as it was.
  fs::create_directory(dir_ / "folder.rtf");
  // A folder under the output's name makes the replacing fail whatever the rights of the user who
  // runs the tests.
  run = Cli("-o " + (dir_ / "folder.rtf").string() + " " + a.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("folder.rtf"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.rtf"));
}

TEST_F(KanasoeCli, NovelNotationStreamsLineForLine) {
  CliRun run = Cli("-f novel", "漢字を書く\r\n今日は晴れ\n\nかな");
  EXPECT_EQ(run.status, 0) << run.err;
  // ｜ shows where the base begins and 《》 holds the reading. Line endings are kept as in the
  // bracket notation.
  EXPECT_EQ(run.out, "｜漢字《かんじ》を｜書《か》く\r\n｜今日《きょう》は｜晴《は》れ\n\nかな");
  // Marks go; a run without reading stays as it is and is counted.
  run = Cli("--mark=star --format novel", "\xF0\xA0\xAE\xB7と猫");
  EXPECT_EQ(run.out, "\xF0\xA0\xAE\xB7と｜猫《ねこ》");
  EXPECT_EQ(run.err, "kanasoe-cli: 1 kanji runs got no reading\n");
}

TEST_F(KanasoeCli, HtmlPageFromFilesOrStandardInput) {
  const fs::path a = Write("猫.txt", "吾輩は猫\n");
  // "-" puts standard input in its place among the files. The title comes from the first file's
  // name without its extension.
  CliRun run = Cli("-f html " + a.string() + " -", "a&b 漢字");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(run.out.find("<title>猫</title>"), std::string::npos);
  EXPECT_NE(run.out.find("<p><ruby>吾輩<rp>(</rp><rt>わがはい</rt><rp>)</rp></ruby>は"
                         "<ruby>猫<rp>(</rp><rt>ねこ</rt><rp>)</rp></ruby></p>\n"
                         "<p>a&amp;b <ruby>漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby></p>\n</body>"),
            std::string::npos)
      << run.out;
  // The search starts at 1 to pass over the opening at 0; a second one would mean a page for each
  // input.
  EXPECT_EQ(run.out.find("<!DOCTYPE", 1), std::string::npos);  // one page for both
}

TEST_F(KanasoeCli, FormatDecidesWhatTheOutputFileHolds) {
  // The name says ".txt"; the format is what counts.
  CliRun run = Cli("-f ruby-rtf -o " + (dir_ / "ruby.txt").string(), "漢字を書く");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string rtf = ReadAll(dir_ / "ruby.txt");
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(rtf.find("{\\field{\\*\\fldinst EQ \\\\* jc2"), std::string::npos);
  // Read back, each field gives its base with its reading.
  EXPECT_EQ(kanasoe::rtf::PlainText(kanasoe::rtf::ReadRtf(rtf)), u"｜漢字《かんじ》を｜書《か》く");

  run = Cli("-f novel -o " + (dir_ / "novel.rtf").string(), "漢字を書く\nかな\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadAll(dir_ / "novel.rtf"), "｜漢字《かんじ》を｜書《か》く\r\nかな\r\n");

  run = Cli("-f html -o " + (dir_ / "page.html").string(), "漢字");
  EXPECT_NE(ReadAll(dir_ / "page.html").find("<title>page</title>"), std::string::npos);

  // "brackets" keeps today's choice by name.
  run = Cli("-f brackets -o " + (dir_ / "plain.txt").string(), "漢字");
  EXPECT_EQ(ReadAll(dir_ / "plain.txt"), Utf16File(u"漢字<かんじ>\r\n"));

  // A file that cannot be replaced is named and left as it was.
  fs::create_directory(dir_ / "folder.html");
  run = Cli("-f html -o " + (dir_ / "folder.html").string(), "漢字");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("folder.html"), std::string::npos) << run.err;
  run = Cli("-f docx", "漢字");  // not a format (pdf is one now)
  EXPECT_EQ(run.status, 2);
}

TEST_F(KanasoeCli, HelpExplainsTheOptions) {
  const CliRun run = Cli("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* word : {"--brackets", "--mark", "--exclude", "--dicdir", "--output", "--colour",
                           "--format", "ruby-rtf", "novel", "KANASOE_MECAB_DICDIR"})
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

// The golden files: a few documents and what saving them annotated writes.
// The window's save of the same documents is compared with them too.
TEST_F(KanasoeCli, GoldenFiles) {
  const fs::path golden = KANASOE_GOLDEN_DIR;
  for (const char* input : {"novel_sjis.txt", "mixed_utf8.txt", "letter.rtf"}) {
    for (const char* extension : {".txt", ".rtf"}) {
      SCOPED_TRACE(std::string(input) + extension);
      const fs::path expected =
          golden / (fs::path(input).stem().string() + ".expected" + extension);
      const fs::path out = dir_ / (std::string("out") + extension);
      const CliRun run = Cli("-o " + out.string() + " " + (golden / input).string());
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(ReadAll(out), ReadAll(expected));
    }
  }
}

// The golden files of the settings variants: each bracket pair, the marks,
// colour off, the grade exclusion, and the ruby formats.
TEST_F(KanasoeCli, GoldenFilesOfEverySettingsVariant) {
  const fs::path golden = KANASOE_GOLDEN_DIR;
  const auto variants = kanasoe::test::GoldenVariants(golden);
  ASSERT_GE(variants.size(), 9u);
  for (const auto& v : variants) {
    SCOPED_TRACE(v.Name);
    std::string options;
    for (const std::string& option : v.Options) options += "'" + option + "' ";
    const fs::path out = dir_ / v.OutputName();
    const CliRun run = Cli(options + "-o " + out.string() + " " + (golden / v.Input).string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadAll(out), ReadAll(v.Expected(golden)));
  }
}

#ifdef KANASOE_CLI_PDF
// Pages as a PDF without a display: the text and readings read back, the
// font embedded; a file that cannot be written is reported.
TEST_F(KanasoeCli, PdfWithoutDisplay) {
  const fs::path in = Write("in.txt", "吾輩は猫である。\n名前はまだ無い。\n");
  const fs::path pdf = dir_ / "out.pdf";
  CliRun run = Cli("-f pdf --paper A5 -o " + pdf.string() + " " + in.string());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string text = "pdftotext -layout " + pdf.string() + " " + (dir_ / "text").string();
  ASSERT_EQ(std::system(text.c_str()), 0);
  const std::string extracted = ReadAll(dir_ / "text");
  EXPECT_NE(extracted.find("吾輩は猫である。"), std::string::npos) << extracted;
  EXPECT_NE(extracted.find("わがはい"), std::string::npos) << extracted;
  EXPECT_NE(extracted.find("名前はまだ無い。"), std::string::npos) << extracted;

  run = Cli("-f pdf --vertical -o " + pdf.string() + " " + in.string());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string fonts = "pdffonts " + pdf.string() + " > " + (dir_ / "fonts").string();
  ASSERT_EQ(std::system(fonts.c_str()), 0);
  EXPECT_NE(ReadAll(dir_ / "fonts").find(" yes "), std::string::npos) << ReadAll(dir_ / "fonts");

  run = Cli("-f pdf -o " + (dir_ / "missing" / "out.pdf").string() + " " + in.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("missing"), std::string::npos) << run.err;
}

// Standard input follows the rule of every format: UTF-8 text (its mark
// dropped) or RTF; invalid UTF-8 writes nothing and names the offset.
TEST_F(KanasoeCli, PdfFromStandardInput) {
  const fs::path pdf = dir_ / "stdin.pdf";
  CliRun run = Cli("-f pdf -o " + pdf.string(), "\xEF\xBB\xBF東京へ行く\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // Used again after the next run, which writes its PDF to the same path.
  const std::string text = "pdftotext " + pdf.string() + " " + (dir_ / "text").string();
  ASSERT_EQ(std::system(text.c_str()), 0);
  EXPECT_NE(ReadAll(dir_ / "text").find("とうきょう"), std::string::npos) << ReadAll(dir_ / "text");

  // Known as RTF by its opening alone; the two numbers are 漢 and 字.
  run = Cli("-f pdf -o " + pdf.string(), "{\\rtf1\\ansi \\u28450?\\u23383?}");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(std::system(text.c_str()), 0);
  EXPECT_NE(ReadAll(dir_ / "text").find("かんじ"), std::string::npos) << ReadAll(dir_ / "text");

  // The PDF of the run before must go, or the check at the end could not tell whether this run
  // wrote one.
  fs::remove(pdf);
  run = Cli("-f pdf -o " + pdf.string(), "漢字\n\xFF\n");
  EXPECT_EQ(run.status, 1);
  // 漢字 takes 6 bytes and the line break 1, so the bad byte is at 7.
  EXPECT_NE(run.err.find("invalid UTF-8 at byte offset 7"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(pdf));
}

// The filter starts without Qt: PDF is written by a module loaded for it.
// A program that finds no module says so before any work, exit 1, and
// leaves the output file as it was.
TEST_F(KanasoeCli, PdfModuleLoadedOnlyForPdf) {
  // readelf lists the libraries the program asks for when it starts; Qt must not be among them.
  const std::string needed = "readelf -d " + std::string(KANASOE_CLI) + " > " +
                             (dir_ / "needed").string();
  ASSERT_EQ(std::system(needed.c_str()), 0);
  EXPECT_EQ(ReadAll(dir_ / "needed").find("Qt6"), std::string::npos) << ReadAll(dir_ / "needed");

  // A copy in a folder of its own has no module beside it.
  const fs::path alone = dir_ / "alone" / "kanasoe-cli";
  fs::create_directories(alone.parent_path());
  fs::copy_file(KANASOE_CLI, alone);
  const fs::path pdf = Write("kept.pdf", "what the user had");
  const std::string command = alone.string() + " -f pdf -o " + pdf.string() + " " +
                              Write("in.txt", "漢字\n").string() + " 2>" +
                              (dir_ / "err").string();
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(ReadAll(dir_ / "err").find("cannot write PDF: "), std::string::npos)
      << ReadAll(dir_ / "err");
  EXPECT_NE(ReadAll(dir_ / "err").find("kanasoe-pdf.so"), std::string::npos);
  // The old bytes must still be there, so the failure has to come before the output file is opened
  // for writing.
  EXPECT_EQ(ReadAll(pdf), "what the user had");

  // Text formats do not need it.
  const std::string text = "printf '漢字\\n' | " + alone.string() + " > " + (dir_ / "out").string();
  ASSERT_EQ(std::system(text.c_str()), 0);
  EXPECT_EQ(ReadAll(dir_ / "out"), "漢字<かんじ>\n");
}
#endif

}  // namespace

// Ruby the text brings (our brackets, ｜《》, Aozora's 《》 after kanji, RTF
// phonetic guides) is kept, and every output of ours read again gives itself
// back; a failed run keeps one mark however often it is read.
TEST_F(KanasoeCli, EveryOutputReadAgainGivesItselfBack) {
  EXPECT_EQ(Cli("-b '()' -m star", "★𠮷野家(?)で\n").out, "★𠮷野家(?)で\n");
  EXPECT_EQ(Cli("-f novel", "｜漢字《かんじ》を｜書《か》く。\n").out,
            "｜漢字《かんじ》を｜書《か》く。\n");
  EXPECT_EQ(Cli("", "莫迦々々《ばかばか》と《史記》、｜驚かし《サプライズ》た\n").out,
            "莫迦々々<ばかばか>と《史記<しき>》、｜驚かし<サプライズ>た\n");
  const std::string text =
      "莫迦々々《ばかばか》と一｜滴《てき》、彼は｜驚かし《サプライズ》た。\n"
      "《史記》とかな《かな》、漢字｜《かんじ》、達頼喇嘛《ダライ・ラマ》。\n"
      "漢字を書く★𠮷野家<?>で\n";
  struct Output {
    std::string options, brackets;  // read back in the brackets of the output
    char open, close;
  };
  for (const Output& output : {Output{"", "", '<', '>'}, Output{"-b '()' -m star", "-b '()'", '(', ')'},
                               Output{"-f novel", "", '<', '>'}, Output{"-f ruby-rtf", "", '<', '>'},
                               Output{"-f novel -m circle", "", '<', '>'},
                               Output{"-f ruby-rtf -b '[]'", "-b '[]'", '[', ']'}}) {
    const std::string& options = output.options;
    const CliRun once = Cli(options, text);
    const CliRun twice = Cli(options, once.out);
    EXPECT_EQ(twice.out, once.out) << options;
    EXPECT_EQ(twice.err, once.err) << options;
    // The text's readings come through once, each on its own base.
    const CliRun plain = Cli(output.brackets, once.out);
    for (std::string kept :
         {"莫迦々々<ばかばか>", "滴<てき>", "｜驚かし<サプライズ>", "達頼喇嘛<ダライ・ラマ>"}) {
      kept[kept.find('<')] = output.open;
      kept.back() = output.close;
      const size_t at = plain.out.find(kept);
      EXPECT_NE(at, std::string::npos) << options << ": " << plain.out;
      EXPECT_EQ(plain.out.find(kept, at + 1), std::string::npos) << options;
    }
    EXPECT_EQ(plain.out.find("ばか々"), std::string::npos) << plain.out;
  }
}
