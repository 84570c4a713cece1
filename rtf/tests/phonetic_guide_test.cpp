// Phonetic guides read back from RTF: Word's, LibreOffice's and our own.
#include "rtf/phonetic_guide.h"

#include <gtest/gtest.h>

#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

namespace kanasoe::rtf {
namespace {

struct GuideCase {
  const char16_t* instruction;
  const char16_t* base;  // nullptr: no guide
  const char16_t* reading;
};

const GuideCase kGuides[] = {
    {u"EQ \\* jc2 \\* \"Font:MS Mincho\" \\* hps12 \\o\\ad(\\s\\up 11(かんじ),漢字)", u"漢字",
     u"かんじ"},
    {u" eq \\o\\ac(\\s\\up 9(とうきょう),東京)", u"東京", u"とうきょう"},
    {u"EQ \\* jc2 \\* hps10 \\o\\ad(\\s\\up 9(サプライズ),驚かし)", u"驚かし", u"サプライズ"},
    // Word's escapes, and our full-width stand-ins kept as they are.
    {u"EQ \\o\\ad(\\s\\up 11(a\\,b),x\\(y\\))", u"x(y)", u"a,b"},
    {u"EQ \\o\\ad(\\s\\up 11(かな),Ａ，Ｂ（Ｃ）)", u"Ａ，Ｂ（Ｃ）", u"かな"},
    // Not a guide.
    {u"HYPERLINK \"http://example.com\"", nullptr, nullptr},
    {u"EQ \\f(1,2)", nullptr, nullptr},
    {u"EQ \\o\\ad(\\s\\up 11(),漢字)", nullptr, nullptr},
    {u"EQ \\o\\ad(\\s\\up 11(かんじ),漢字", nullptr, nullptr},
};

TEST(PhoneticGuide, InstructionsOfEveryWriter) {
  for (const GuideCase& c : kGuides) {
    const auto guide = ReadPhoneticGuide(c.instruction);
    if (c.base == nullptr) {
      EXPECT_FALSE(guide.has_value());
      continue;
    }
    ASSERT_TRUE(guide.has_value());
    EXPECT_EQ(guide->Base, c.base);
    EXPECT_EQ(guide->Reading, c.reading);
  }
}

// Word writes the base again as the field's result: it is read once.
TEST(PhoneticGuide, WordsFieldGivesOneRunWithItsReading) {
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 MS Mincho;}}\\f0 a{\\field{\\*\\fldinst EQ \\\\* jc2 "
      "\\\\* \"Font:MS Mincho\" \\\\* hps12 \\\\o\\\\ad(\\\\s\\\\up 11(\\u12363?\\u12435?"
      "\\u12376?),\\u28450?\\u23383?)}{\\fldrslt \\u28450?\\u23383?}}b"
      "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}\\par}";
  const Document document = ReadRtf(rtf);
  ASSERT_EQ(document.paragraphs.size(), 1u);
  const auto& runs = document.paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, u"a");
  EXPECT_EQ(runs[1].text, u"漢字");
  EXPECT_EQ(runs[1].ruby, u"かんじ");
  EXPECT_EQ(runs[2].text, u"blink");
  EXPECT_EQ(PlainText(document), u"a｜漢字《かんじ》blink");
}

// What our writer writes, read back, is what it was given.
TEST(PhoneticGuide, OurOwnGuidesReadBack) {
  Document document;
  CharFormat format;
  format.fontFamily = u"ＭＳ 明朝";
  document.paragraphs.push_back(
      {{rtf::Run{u"前", format}, rtf::Run{u"漢字", format, u"かんじ"}, rtf::Run{u"驚かし", format, u"サプライズ"},
        rtf::Run{u"後", format}}});
  const std::string written = WriteRtf(document);
  const Document read = ReadRtf(written);
  ASSERT_EQ(read.paragraphs.size(), 1u);
  const auto& runs = read.paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[1].text, u"漢字");
  EXPECT_EQ(runs[1].ruby, u"かんじ");
  EXPECT_EQ(runs[2].ruby, u"サプライズ");
  EXPECT_EQ(WriteRtf(read), written);
}

}  // namespace
}  // namespace kanasoe::rtf
