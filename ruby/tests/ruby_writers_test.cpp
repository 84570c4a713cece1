#include "ruby/ruby_writers.h"

#include <gtest/gtest.h>

#include "rtf/rtf_reader.h"
#include "ruby/tests/ruby_notation.h"

namespace kanasoe::ruby {
namespace {

using testing::Notation;

// The lines every writer is tried on, in 【base|reading】 notation.
const std::u16string kLines[] = {
    u"【漢字|かんじ】を【書|か】く",
    u"それを【見|み】た【東京|とうきょう】",
    u"【漢字|かんじ】【漢字|かんじ】",
    u"漢字【漢字|かんじ】",
    u"a<b & \"c\" 【漢|かん】",
    u"【\xD842\xDFB7野|よしの】",
    u"",
    u"上\u2028下",
};

RubyText Text(std::initializer_list<std::u16string> lines) {
  RubyText text;
  for (const auto& line : lines) text.push_back(Notation(line));
  return text;
}

TEST(NovelLine, WritesBarBaseAndReadingInDoubleAngleBrackets) {
  const std::u16string expected[] = {
      u"｜漢字《かんじ》を｜書《か》く",
      u"それを｜見《み》た｜東京《とうきょう》",
      u"｜漢字《かんじ》｜漢字《かんじ》",
      u"漢字｜漢字《かんじ》",  // the bar keeps the reading off the first 漢字
      u"a<b & \"c\" ｜漢《かん》",
      u"｜\xD842\xDFB7野《よしの》",
      u"",
      u"上\u2028下",
  };
  // The index ties each expected string to the kLines entry at the same place, so a line added
  // there needs an entry here and in the HTML test.
  for (size_t i = 0; i < std::size(kLines); ++i)
    EXPECT_EQ(NovelLine(Notation(kLines[i])), expected[i]) << Utf16ToUtf8(kLines[i]);
  EXPECT_EQ(NovelText(Text({u"【字|じ】", u""}), u"\r\n"), "｜字《じ》\r\n\r\n");
}

// Text that holds the notation itself comes back as the same text and
// readings.
TEST(NovelLine, EscapesTheNotationInTheTextSoThatItReadsBack) {
  const struct {
    std::u16string line;  // in 【base|reading】 notation
    std::u16string novel;
  } kCases[] = {
      {u"｜【既存|きそん】《きぞん》 【漢字|かんじ】《注》",
       u"｜｜既存《きそん》｜《きぞん》 ｜漢字《かんじ》｜《注》"},
      {u"《》｜", u"｜《》｜"},
      {u"｜《【字|じ】", u"｜｜《｜字《じ》"},
      {u"a｜b【字|じ】》", u"a｜b｜字《じ》》"},
      {u"｜", u"｜"},
  };
  // In the third case the bar of the text stays, the 《 of the text gains a bar and the ruby adds
  // its own, giving ｜｜《｜字《じ》.
  for (const auto& c : kCases) {
    EXPECT_EQ(NovelLine(Notation(c.line)), c.novel) << Utf16ToUtf8(c.line);
    // Lines compare segment by segment, so the reader must also merge the text around an escape
    // into one plain segment.
    EXPECT_EQ(LineFromNovel(c.novel), Notation(c.line)) << Utf16ToUtf8(c.novel);
  }
  for (const auto& line : kLines) EXPECT_EQ(LineFromNovel(NovelLine(Notation(line))), Notation(line));
}

// A reading that holds the notation's own characters neither ends early nor
// opens another, and reads back as it was.
TEST(NovelLine, EscapesTheNotationInAReading) {
  const struct {
    RubyLine line;
    std::u16string novel;
  } kCases[] = {
      {{{u"大阪", u"｜《》"}, {u"と", u""}}, u"｜大阪《｜｜｜《｜》》と"},
      {{{u"字", u"じ》"}, {u"《", u""}}, u"｜字《じ｜》》｜《"},
      {{{u"字", u"《じ"}}, u"｜字《｜《じ》"},
      {{{u"字", u"｜"}, {u"字", u"じ"}}, u"｜字《｜｜》｜字《じ》"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(NovelLine(c.line), c.novel) << Utf16ToUtf8(c.novel);
    EXPECT_EQ(LineFromNovel(c.novel), c.line) << Utf16ToUtf8(c.novel);
  }
  // A ｜ in a reading before anything else stays a ｜, as the sites show it.
  EXPECT_EQ(LineFromNovel(u"｜字《か｜な》"), (RubyLine{{u"字", u"か｜な"}}));
}

TEST(AppendHtmlLine, WritesRubyElementsAndEscapesText) {
  const std::string expected[] = {
      "<ruby>漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby>を<ruby>書<rp>(</rp><rt>か</rt><rp>)</rp></ruby>く",
      "それを<ruby>見<rp>(</rp><rt>み</rt><rp>)</rp></ruby>た<ruby>東京<rp>(</rp><rt>とうきょう</rt><rp>)</rp></ruby>",
      "<ruby>漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby><ruby>漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby>",
      "漢字<ruby>漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby>",
      "a&lt;b &amp; &quot;c&quot; <ruby>漢<rp>(</rp><rt>かん</rt><rp>)</rp></ruby>",
      "<ruby>\xF0\xA0\xAE\xB7野<rp>(</rp><rt>よしの</rt><rp>)</rp></ruby>",
      "",
      "上<br>下",
  };
  for (size_t i = 0; i < std::size(kLines); ++i) {
    std::string out;
    AppendHtmlLine(out, Notation(kLines[i]));
    EXPECT_EQ(out, expected[i]) << Utf16ToUtf8(kLines[i]);
  }
  std::string out;
  AppendHtmlLine(out, {{u"<b>&", u"\"x\">"}});  // readings are escaped too
  EXPECT_EQ(out, "<ruby>&lt;b&gt;&amp;<rp>(</rp><rt>&quot;x&quot;&gt;</rt><rp>)</rp></ruby>");
}

TEST(HtmlPage, IsACompleteJapanesePageWithAParagraphPerLine) {
  const std::string page = HtmlPage(Text({u"【字|じ】", u"", u"か"}), u"a<b>");
  // Searching backwards from position 0 can match only at the very start of the page.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">", 0), 0u);
  EXPECT_NE(page.find("<title>a&lt;b&gt;</title>"), std::string::npos);
  EXPECT_NE(page.find("@media print"), std::string::npos);
  EXPECT_NE(page.find("<body>\n<p><ruby>字<rp>(</rp><rt>じ</rt><rp>)</rp></ruby></p>\n"
                      "<p><br></p>\n<p>か</p>\n</body>\n</html>\n"),
            std::string::npos);
}

// The writer breaks long source lines; readers ignore those breaks.
std::string Unwrapped(std::string rtf) {
  // Only raw CR and LF go; \par is a control word and stays, so paragraph ends can still be
  // matched.
  std::erase(rtf, '\r');
  std::erase(rtf, '\n');
  return rtf;
}

rtf::CharFormat Mincho(double points) {
  rtf::CharFormat format;
  format.fontFamily = u"MS Mincho";
  format.pointSize = points;
  format.color = rtf::Rgb{0, 0, 0};
  return format;
}

TEST(RubyRtf, WritesEachRubyAsAPhoneticGuideField) {
  const std::string rtf = Unwrapped(RubyRtf(Text({u"【漢字|かんじ】を"}), Mincho(12)));
  // Four backslashes here are two in the RTF, which mean one in the field instruction. At 12
  // points the reading is 6 points, or 12 half-points in hps. Characters are decimal UTF-16 codes,
  // each with the two-byte fallback that uc2 announces, and the field result is empty.
  EXPECT_NE(rtf.find("{\\field{\\*\\fldinst EQ \\\\* jc2 \\\\* \"Font:MS Mincho\" \\\\* hps12 "
                     "\\\\o\\\\ad(\\\\s\\\\up 11(\\uc2\\u12363\\'82\\'a9\\u12435\\'82\\'f1\\u12376\\'82\\'b6),"
                     "\\u28450\\'8a\\'bf\\u23383\\'8e\\'9a)}{\\fldrslt }}"
                     "\\uc2\\u12434\\'82\\'f0\\par"),
            std::string::npos)
      << rtf;
  // Readings at half of 10.5 points, raised by 10.
  EXPECT_NE(RubyRtf(Text({u"【字|じ】"}), Mincho(10.5)).find("hps10 \\\\o\\\\ad(\\\\s\\\\up 10("),
            std::string::npos);
}

// Word and LibreOffice both read the field's own syntax characters in a
// reading as text when they are full-width (LibreOffice shows Word's
// backslash escapes and cuts the reading at a comma).
TEST(RubyRtf, WritesTheFieldsOwnSyntaxCharactersFullWidthInItsArguments) {
  const std::string rtf = Unwrapped(RubyRtf({{{u"字", u"(c),\\"}}}, Mincho(12)));
  EXPECT_NE(rtf.find("\\\\s\\\\up 11(\\uc2\\u-248\\'81\\'69c\\u-247\\'81\\'6a\\u-244\\'81\\'43"
                     "\\u-196\\'81\\'5f),\\u23383"),
            std::string::npos)
      << rtf;
}

// Readers that skip fields see the plain text between them, nothing doubled.
// The field's result is empty, so a reader that skips fields sees the plain
// text only; ours reads each field back as its base with its reading.
TEST(RubyRtf, OurReaderGivesBackEverySegment) {
  RubyText text;
  for (const auto& line : kLines) text.push_back(Notation(line));
  const std::string bytes = RubyRtf(text, Mincho(12));
  EXPECT_NE(bytes.find("{\\fldrslt }}"), std::string::npos);
  const rtf::Document read = rtf::ReadRtf(bytes);
  RubyText back;
  for (const auto& paragraph : read.paragraphs) {
    RubyLine line;
    for (const auto& run : paragraph.runs) {
      if (!run.ruby.empty()) {
        line.push_back({run.text, run.ruby});
      } else if (!line.empty() && !line.back().IsRuby()) {
        line.back().Base += run.text;
      } else {
        line.push_back({run.text, {}});
      }
    }
    back.push_back(std::move(line));
  }
  while (back.size() < text.size()) back.emplace_back();  // empty paragraphs at the end
  EXPECT_EQ(back, text);
}

TEST(RubyFileBytes, GivesEachFormat) {
  const RubyText text = Text({u"【字|じ】"});
  EXPECT_EQ(RubyFileBytes(text, RubyFormat::Novel, u""), "｜字《じ》\r\n");
  EXPECT_EQ(RubyFileBytes(text, RubyFormat::Html, u"t"), HtmlPage(text, u"t"));
  // Only the start of the RTF is checked here; the RubyRtf tests cover its content.
  EXPECT_EQ(RubyFileBytes(text, RubyFormat::RubyRtf, u"").rfind("{\\rtf1", 0), 0u);
}

}  // namespace
}  // namespace kanasoe::ruby
