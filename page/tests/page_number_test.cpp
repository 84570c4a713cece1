/*
 * Checks the kanji numerals and the number set at the foot of each page. Lines builds a text of a
 * known page count, NumberOf picks out the number's glyphs by their role, and TextOf and
 * ExpectAtTheFoot check what they say and where they stand. The last test carries the count across
 * a saved state.
 */
#include "page/page_number.h"

#include <gtest/gtest.h>

#include "page/tests/fake_metrics.h"
#include "ruby/printed_notes.h"

namespace kanasoe::page {
namespace {

TEST(KanjiNumber, TheUsualForm) {
  // A one before 十, 百 or 千 is left out and empty places are skipped, so 1001 gives 千一; 10000 is
  // written digit by digit.
  const struct {
    int Number;
    std::u16string_view Kanji;
  } cases[] = {
      {1, u"一"},     {9, u"九"},     {10, u"十"},         {11, u"十一"},     {20, u"二十"},
      {99, u"九十九"}, {100, u"百"},   {105, u"百五"},      {110, u"百十"},    {123, u"百二十三"},
      {1000, u"千"},   {1001, u"千一"}, {1234, u"千二百三十四"}, {2010, u"二千十"}, {10000, u"一〇〇〇〇"},
  };
  for (const auto& c : cases) EXPECT_EQ(KanjiNumber(c.Number), c.Kanji) << c.Number;
}

// Lines of one character each, enough for `pages` pages.
ruby::RubyText Lines(const PageSettings& s, int pages) {
  ruby::RubyText text;
  // The page count holds only for a layout with these same settings, since LinesPerPage comes from
  // them.
  for (int i = 0; i < Geometry(s).LinesPerPage * pages; ++i) text.push_back({{u"あ", {}}});
  return text;
}

std::vector<Glyph> NumberOf(const Page& page) {
  std::vector<Glyph> found;
  for (const Glyph& g : page.Glyphs)
    if (g.Role == GlyphRole::PageNumber) found.push_back(g);
  return found;
}

std::u16string TextOf(const std::vector<Glyph>& glyphs) {
  std::u16string text;
  for (const Glyph& g : glyphs) text += g.Text;
  return text;
}

// Centred across the paper, below the text, inside the paper, smaller than the text.
void ExpectAtTheFoot(const std::vector<Glyph>& glyphs, const PageSettings& s) {
  ASSERT_FALSE(glyphs.empty());
  const PageGeometry geo = Geometry(s);
  // This needs the glyphs in order from left to right, on vertical pages too, where the number is
  // still an upright row.
  const double left = glyphs.front().X, right = glyphs.back().X + glyphs.back().Width;
  EXPECT_NEAR((left + right) / 2, geo.Width / 2, 1e-9);
  for (const Glyph& g : glyphs) {
    EXPECT_GT(g.Y, geo.Content.Y + geo.Content.Height);
    EXPECT_LT(g.Y + g.Height, geo.Height);
    EXPECT_LT(g.Size, s.FontSize);
    EXPECT_EQ(g.Turn, GlyphTurn::Upright);
  }
}

TEST(PageNumbers, HorizontalPagesGetTheirNumberInFiguresLast) {
  PageSettings s;
  const auto pages = LayoutAllPages(Lines(s, 12), FakeMetrics(), s);
  ASSERT_EQ(pages.size(), 12u);
  EXPECT_EQ(TextOf(NumberOf(pages[0])), u"1");
  EXPECT_EQ(TextOf(NumberOf(pages[11])), u"12");
  // Text glyphs come before the number, so the last glyph of a numbered page belongs to it.
  EXPECT_EQ(pages[11].Glyphs.back().Role, GlyphRole::PageNumber);
  ExpectAtTheFoot(NumberOf(pages[11]), s);
  EXPECT_EQ(NumberOf(pages[0])[0].Y, NumberOf(pages[11])[0].Y);
}

TEST(PageNumbers, VerticalPagesGetKanjiNumerals) {
  PageSettings s;
  s.Writing = Direction::Vertical;
  const auto pages = LayoutAllPages(Lines(s, 11), FakeMetrics(), s);
  ASSERT_EQ(pages.size(), 11u);
  EXPECT_EQ(TextOf(NumberOf(pages[0])), u"一");
  EXPECT_EQ(TextOf(NumberOf(pages[9])), u"十");
  EXPECT_EQ(TextOf(NumberOf(pages[10])), u"十一");
  ExpectAtTheFoot(NumberOf(pages[10]), s);
}

TEST(PageNumbers, ABlankTextAndAPageBreakAreNumberedToo) {
  PageSettings s;
  EXPECT_EQ(TextOf(NumberOf(LayoutAllPages({}, FakeMetrics(), s).at(0))), u"1");
  const auto pages = LayoutAllPages({{{std::u16string(u"あ") + ruby::kPageBreak + u"い", {}}}}, FakeMetrics(), s);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(TextOf(NumberOf(pages[1])), u"2");
}

TEST(PageNumbers, OffOrNoRoomLeavesThePageUnnumbered) {
  PageSettings s;
  s.PageNumbers = false;
  EXPECT_TRUE(NumberOf(LayoutAllPages(Lines(s, 1), FakeMetrics(), s).at(0)).empty());
  s.PageNumbers = true;
  // Without a margin the text area reaches the paper's edge, and the number is left out rather
  // than set over the text.
  s.MarginMm = 0;
  EXPECT_TRUE(NumberOf(LayoutAllPages(Lines(s, 1), FakeMetrics(), s).at(0)).empty());
}

TEST(PageNumbers, ALayoutTakenUpAgainNumbersOn) {
  PageSettings s;
  const ruby::RubyText text = Lines(s, 3);
  std::vector<Page> pages;
  const PageSink keep = [&](Page&& page, size_t) {
    pages.push_back(std::move(page));
    return true;
  };
  // The layouter keeps a reference to its measures: they outlive it.
  const FakeMetrics metrics;
  PageLayouter::State saved;
  {
    PageLayouter first(metrics, s, keep);
    // A third of the text is one page. The one line more means that page 1 has been given and page
    // 2 is under way when the state is saved, so the two pages made afterwards must be 2 and 3.
    for (size_t i = 0; i < text.size() / 3 + 1; ++i) first.AddLine(text[i]);
    saved = first.Save();
  }
  pages.clear();
  PageLayouter again(metrics, s, keep, saved);
  for (size_t i = text.size() / 3 + 1; i < text.size(); ++i) again.AddLine(text[i]);
  again.Finish();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(TextOf(NumberOf(pages[0])), u"2");
  EXPECT_EQ(TextOf(NumberOf(pages[1])), u"3");
}

}  // namespace
}  // namespace kanasoe::page
