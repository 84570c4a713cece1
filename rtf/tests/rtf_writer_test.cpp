/*
 * Checks the RTF writer mostly by reading its output back with the reader, so the two have to
 * agree. WriterRoundTrip runs each sample document through two tests: one compares the document
 * read back, the other compares RtfStream's pieces with the bytes of WriteRtf. RtfStream gathers
 * its font and colour tables as runs are written, so Header is taken after the body unless the
 * formats were declared beforehand. The Writer tests look for exact pieces of output where reading
 * back would not show the difference.
 */
#include "rtf/rtf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rtf/rtf_reader.h"

namespace kanasoe::rtf {
namespace {

// Names the font because the reader reports the default font by name; a run left without one would
// not compare equal after the round trip.
Run MakeRun(std::u16string text, CharFormat format = {}) {
  if (format.fontFamily.empty()) format.fontFamily = u"ＭＳ ゴシック";
  return Run{std::move(text), std::move(format)};
}

// Leaves the family empty for MakeRun to fill in.
CharFormat Colored(Rgb color) {
  CharFormat format;
  format.color = color;
  return format;
}

struct RoundTripCase {
  const char* name;
  Document document;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class WriterRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(WriterRoundTrip, ReadsBackTheSameDocument) {
  const std::string rtf = WriteRtf(GetParam().document);
  // Output has to be pure 7-bit, with other characters as escapes.
  EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return (c & 0x80) == 0; }));
  EXPECT_TRUE(LooksLikeRtf(rtf));
  // Compares runs as well as text. The reader joins neighbours of equal format, so sample
  // documents must not hold two such runs in a row.
  EXPECT_EQ(ReadRtf(rtf), GetParam().document) << rtf;
}

CharFormat Styled() {
  CharFormat format;
  format.fontFamily = u"Arial";
  format.pointSize = 10.5;
  format.bold = true;
  format.italic = true;
  format.underline = true;
  format.color = Rgb{1, 2, 3};
  return format;
}

// No paragraphs and one empty paragraph are different documents, and each must come back as
// itself.
INSTANTIATE_TEST_SUITE_P(
    Documents, WriterRoundTrip,
    testing::Values(
        RoundTripCase{"Empty", Document{}},
        RoundTripCase{"OneEmptyParagraph", Document{{Paragraph{}}}},
        RoundTripCase{"TrailingEmptyParagraph",
                      Document{{Paragraph{{MakeRun(u"a")}}, Paragraph{}}}},
        RoundTripCase{"JapaneseWithColouredReadings",
                      Document{{Paragraph{{MakeRun(u"漢字"), MakeRun(u"<かんじ>", Colored({255, 0, 0})),
                                           MakeRun(u"を書"), MakeRun(u"<か>", Colored({0, 0, 255})),
                                           MakeRun(u"く。")}}}}},
        RoundTripCase{"SurrogatePairsAndCharactersWithoutShiftJis",
                      Document{{Paragraph{{MakeRun(u"𠮷野家 😀 é ₩ ﾊﾝｶｸ")}}}}},
        RoundTripCase{"SyntaxCharactersTabsAndLineBreaks",
                      Document{{Paragraph{{MakeRun(u"{a}\\b\tc\u2028d;")}}}}},
        RoundTripCase{"FormatsAndFonts",
                      Document{{Paragraph{{MakeRun(u"x", Styled()), MakeRun(u"y")}},
                                Paragraph{{MakeRun(u"z", Styled())}}}}},
        RoundTripCase{"JapaneseFontName", [] {
                        CharFormat format;
                        format.fontFamily = u"ＭＳ 明朝";
                        return Document{{Paragraph{{MakeRun(u"a", format)}}}};
                      }()}));

// Written part by part, with the tables taken last, a document comes out
// byte for byte as written whole; a run split over two calls too.
TEST_P(WriterRoundTrip, StreamedGivesTheSameBytes) {
  const Document& document = GetParam().document;
  RtfStream stream;
  std::string body = stream.BodyStart();
  for (const Paragraph& paragraph : document.paragraphs) {
    // With 5 runs the calls get 2 and 3; with a single run half is 0, so the first call gets an
    // empty list and must add nothing.
    const std::size_t half = paragraph.runs.size() / 2;
    body += stream.Runs({paragraph.runs.begin(), paragraph.runs.begin() + half});
    body += stream.Runs({paragraph.runs.begin() + half, paragraph.runs.end()});
    body += stream.EndParagraph();
  }
  EXPECT_EQ(stream.Header() + body + stream.End(), WriteRtf(document));
}

TEST(RtfStream, DeclaredFormatsLetTheTablesComeFirst) {
  const Document document{{Paragraph{{MakeRun(u"漢字"), MakeRun(u"x", Styled())}}}};
  RtfStream stream;
  // Declared in the order the text uses them, because the order sets the font and colour numbers
  // and the bytes must match WriteRtf.
  stream.Declare(document.paragraphs[0].runs[0].format);
  stream.Declare(Styled());
  std::string rtf = stream.Header() + stream.BodyStart();
  rtf += stream.Runs(document.paragraphs[0].runs) + stream.EndParagraph() + stream.End();
  EXPECT_EQ(rtf, WriteRtf(document));
}

TEST(Writer, UnicodeEscapesCarryShiftJisFallbacks) {
  const std::string rtf = WriteRtf(Document{{Paragraph{{MakeRun(u"あ😀ｱ")}}}});
  // Two Shift_JIS bytes, then "?" for each half of the pair, then one byte.
  EXPECT_NE(rtf.find(R"(\uc2\u12354\'82\'a0\uc1\u-10179?\u-8704?\u-143\'b1)"), std::string::npos)
      << rtf;
}

TEST(Writer, DeclaresJapaneseFontColoursAndLanguage) {
  // Run is qualified because inside a test body the plain name finds the Run method of
  // testing::Test.
  const std::string rtf =
      WriteRtf(Document{{Paragraph{{rtf::Run{u"a", {}}, MakeRun(u"b", Colored({10, 20, 30}))}}}});
  EXPECT_NE(rtf.find(R"({\f0\fnil\fcharset128 \'82\'6c\'82\'72 \'83\'53\'83\'56\'83\'62\'83\'4e;})"),
            std::string::npos)
      << rtf;
  // The empty first entry keeps number 0 for the default colour, so the first real colour is 1.
  EXPECT_NE(rtf.find(R"({\colortbl ;\red10\green20\blue30;})"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find(R"(\langfe1041)"), std::string::npos);
  // A run without a font gets the default font, \f0.
  EXPECT_EQ(ReadRtf(rtf).paragraphs.at(0).runs.at(0).format.fontFamily, u"ＭＳ ゴシック");
}

TEST(Writer, OnlyChangedFormatsAreWritten) {
  CharFormat red = Colored({255, 0, 0});
  const std::string rtf =
      WriteRtf(Document{{Paragraph{{rtf::Run{u"a", {}}, rtf::Run{u"b", red}, rtf::Run{u"c", {}}}}}});
  // Neither font nor size is repeated at the changes, and \cf0 returns to the default colour.
  EXPECT_NE(rtf.find(R"(a\cf1 b\cf0 c\par)"), std::string::npos) << rtf;
}

TEST(Writer, LongParagraphsAreWrittenOnShortLines) {
  std::u16string text;
  for (int i = 0; i < 2000; ++i) text += u"吾輩は猫である。 ";
  const Document document{{Paragraph{{MakeRun(text)}}}};
  const std::string rtf = WriteRtf(document);
  std::size_t longest = 0;
  // The last line may lack a line end; find then gives npos, min turns it into the size, and start
  // moves past the end to stop the loop.
  for (std::size_t start = 0, end; start < rtf.size(); start = end + 2) {
    end = std::min(rtf.find("\r\n", start), rtf.size());
    longest = std::max(longest, end - start);
  }
  EXPECT_LT(longest, 300u);
  // The added line ends must not show up as text, nor may a space at a break be lost.
  EXPECT_EQ(ReadRtf(rtf), document);
  // Streamed a few characters at a time, the lines break at the same places.
  RtfStream stream;
  std::string streamed = stream.BodyStart();
  // Steps of 7 against a phrase of 9 characters move the cuts through the phrase. No character
  // here is a surrogate pair, so no cut splits one.
  for (std::size_t at = 0; at < text.size(); at += 7)
    streamed += stream.Runs({MakeRun(text.substr(at, 7))});
  streamed += stream.EndParagraph();
  EXPECT_EQ(stream.Header() + streamed + stream.End(), rtf);
}

}  // namespace
}  // namespace kanasoe::rtf
