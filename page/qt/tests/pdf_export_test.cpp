// PDF out of laid-out pages, checked the way a reader meets it: poppler's
// pdftotext for the text, pdffonts for the embedded fonts.
#include "page/qt/pdf_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/file_access.h"
#include "base/tests/test_files.h"
#include "page/qt/pdf_text_map.h"
#include "page/qt/tests/sample_text.h"

namespace kanasoe::page {
namespace {

namespace fs = std::filesystem;

// Runs a shell command and collects its standard output. A pipe that does not open gives an empty
// string and the exit status is dropped, so a tool that is not installed shows up as text not
// found.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

std::string WithoutBlanks(std::string text) {
  // pdftotext ends lines with newlines and pages with form feeds, so a passage broken across lines
  // is found only without them. Removing single bytes cannot damage UTF-8: the bytes of multi-byte
  // characters are all above 0x7F.
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f' || c == '\r'; });
  return text;
}

class PdfExport : public testing::Test {
 protected:
  fs::path Write(const PageSettings& settings) {
    const fs::path file = dir_.Path() / "out.pdf";
    // EXPECT rather than ASSERT, because ASSERT returns without a value and needs a void function.
    EXPECT_TRUE(WritePdf(file, SampleText(), settings, QStringLiteral("sample")));
    return file;
  }
  test::TempDir dir_;
};

TEST_F(PdfExport, HorizontalTextReadsBackInOrder) {
  const fs::path file = Write(PageSettings());
  // -raw: in the order drawn, each reading after its base.
  const std::string text = WithoutBlanks(Output("pdftotext -raw '" + file.string() + "' -"));
  EXPECT_NE(text.find("吾輩わがはいは猫ねこである。名前なまえはまだ無ない。"), std::string::npos) << text;
  EXPECT_NE(text.find("12月がつ25日にちにABCの本ほんを読よんだ。"), std::string::npos) << text;
  // The page as a reader sees it: the base text of a line in one piece.
  const std::string layout = Output("pdftotext -layout '" + file.string() + "' -");
  // Without -raw the readings land on a line of their own above the base text, so no reading
  // interrupts the sentence.
  EXPECT_NE(layout.find("吾輩は猫である。名前はまだ無い。"), std::string::npos) << layout;
}

TEST_F(PdfExport, VerticalTextKeepsItsCharacters) {
  PageSettings settings;
  settings.Writing = Direction::Vertical;
  settings.PaperSize = Paper::B5;
  const std::string text = WithoutBlanks(Output("pdftotext -raw '" + Write(settings).string() + "' -"));
  // Vertical forms read back as the punctuation they stand for.
  for (const char* piece : {"吾輩", "わがはい", "。", "「", "」", "月", "うけたまわ"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
  // The page draws U+FE12 for 。 here; finding it in the text would mean that the character maps
  // were not rewritten.
  EXPECT_EQ(text.find("︒"), std::string::npos) << text;
}

TEST_F(PdfExport, FontsAreEmbedded) {
  const std::string fonts = Output("pdffonts '" + Write(PageSettings()).string() + "'");
  ASSERT_NE(fonts.find("NotoSerifCJK"), std::string::npos) << fonts;
  // Every font line says "yes" in the emb column.
  size_t lines = 0;
  // Starts at the newline that ends the dashed rule under the heading. Without a rule both
  // searches give npos, the loop is skipped and the count below fails.
  for (size_t at = fonts.find("\n", fonts.find("----")); at != std::string::npos && at + 1 < fonts.size();
       at = fonts.find('\n', at + 1)) {
    const std::string line = fonts.substr(at + 1, fonts.find('\n', at + 1) - at - 1);
    if (line.empty()) continue;
    ++lines;
    EXPECT_NE(line.find(" yes "), std::string::npos) << line;
  }
  EXPECT_GE(lines, 1u);
}

TEST_F(PdfExport, PaperSizeAndPages) {
  PageSettings settings;
  settings.PaperSize = Paper::A5;
  settings.Landscape = true;
  const std::string info = Output("pdfinfo '" + Write(settings).string() + "'");
  // A5 on its side is 210 x 148 mm, that is 595.28 x 419.53 pt, which pdfinfo prints rounded.
  EXPECT_NE(info.find("Page size:       595 x 420 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
}

TEST_F(PdfExport, CancelWritesNothing) {
  const fs::path file = dir_.Path() / "cancelled.pdf";
  EXPECT_FALSE(WritePdf(file, SampleText(), PageSettings(), QString(), [](size_t) { return false; }));
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(PdfExport, UnwritableFileIsReported) {
  const fs::path file = dir_.Path() / "missing" / "out.pdf";
  EXPECT_THROW(WritePdf(file, SampleText(), PageSettings(), QString()), FileError);
}

TEST(PdfTextMap, RadicalsAndVerticalFormsBecomeTheirCharacters) {
  // The same code stands as glyph and as target in <2F49> <2F49>: only the second may change,
  // since the first names the glyph. In the range the first two tokens are skipped likewise, and
  // 543E and 0031 stay because they lie outside the repaired blocks.
  QByteArray pdf(
      "1 beginbfchar\n<2F49> <2F49>\n<0003> <FE12>\nendbfchar\n"
      "1 beginbfrange\n<0001> <0004> [<543E> <2F47> <FE41> <0031>]\nendbfrange\n"
      "<2F49> outside a map\n");
  const qsizetype size = pdf.size();
  RepairTextMaps(pdf);
  // The file's cross-reference table holds byte offsets, so the length must not change.
  EXPECT_EQ(pdf.size(), size);
  EXPECT_EQ(pdf.toStdString(),
            "1 beginbfchar\n<2F49> <6708>\n<0003> <3002>\nendbfchar\n"
            "1 beginbfrange\n<0001> <0004> [<543E> <65E5> <300C> <0031>]\nendbfrange\n"
            "<2F49> outside a map\n");
}

}  // namespace
}  // namespace kanasoe::page
