// The annotated text as rich text: readings (and marks) coloured, the rest in
// the text's format, and the result read back through the RTF writer/reader.
#include "documents/annotated_rtf.h"

#include <gtest/gtest.h>

#include "engine/tests/record_arrays.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

namespace kanasoe {
namespace {

const rtf::Rgb kRed{255, 0, 0};

// The text of the runs in `colour`, joined by "|".
std::u16string ColouredText(const rtf::Document& document, const std::optional<rtf::Rgb>& colour) {
  std::u16string text;
  for (const auto& paragraph : document.paragraphs)
    for (const auto& run : paragraph.runs)
      if (run.format.color == colour) text += (text.empty() ? u"" : u"|") + run.text;
  return text;
}

TEST(AnnotatedRtf, ReadingsAndMarksTakeTheColour) {
  const Lines lines{u"★漢字<かんじ>を★書<か>く", u"かな", u"東京<とうきょう>"};
  const AnnotationState state =
      testing::StateOf({{u"<かんじ>", u"<か>"}, {}, {u"<とうきょう>"}}, {{3, 11}, {}, {2}}, {{0, 9}, {}, {-1}});
  struct Case {
    AnnotatedRtfStyle style;
    std::u16string coloured;
  } cases[] = {
      {{{}, kRed, false}, u"<かんじ>|<か>|<とうきょう>"},
      {{{}, kRed, true}, u"★|<かんじ>|★|<か>|<とうきょう>"},
      {{{}, std::nullopt, true}, u""},
  };
  for (const Case& c : cases) {
    const rtf::Document document = AnnotatedRtf(lines, state, c.style);
    ASSERT_EQ(document.paragraphs.size(), 4u);  // every line ends in a break
    EXPECT_EQ(rtf::PlainText(document), u"★漢字<かんじ>を★書<か>く\nかな\n東京<とうきょう>\n");
    EXPECT_EQ(ColouredText(document, kRed), c.coloured);
    // What the writer makes of it reads back with the same colours.
    const rtf::Document back = rtf::ReadRtf(rtf::WriteRtf(document));
    EXPECT_EQ(rtf::PlainText(back).substr(0, 15), u"★漢字<かんじ>を★書<か>く");
    EXPECT_EQ(ColouredText(back, kRed), c.coloured);
  }
}

TEST(AnnotatedRtf, RecordsOutsideTheLineAreClipped) {
  const Lines lines{u"漢<か>"};
  const AnnotationState state = testing::StateOf({{u"<かんじ>", u"<x>"}}, {{1, 40}}, {{-1, -1}});
  const rtf::Document document = AnnotatedRtf(lines, state, {{}, kRed, false});
  EXPECT_EQ(rtf::PlainText(document), u"漢<か>\n");
  EXPECT_EQ(ColouredText(document, kRed), u"<か>");
}

}  // namespace
}  // namespace kanasoe
