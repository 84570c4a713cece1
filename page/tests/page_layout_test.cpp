/*
 * Sets short texts with fixed-width measures and checks where glyphs land, how pages fill and how
 * a layout goes on when fed or resumed in parts. The table cases run bracketed text through
 * Layout, and Describe turns the first page's glyphs into strings in ems. The tests of pieces and
 * saved states compare a PageLayouter fed by hand with the pages of LayoutAllPages. Page numbers
 * are off wherever glyphs are listed or counted, as they would add glyphs.
 */
#include "page/page_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/utf.h"
#include "page/tests/fake_metrics.h"

namespace kanasoe::page {
namespace {

// Ten full-width characters to a line: the font size is a tenth of the line.
PageSettings TenPerLine(Direction direction) {
  PageSettings s;
  s.Writing = direction;
  // Writing has to be set before this line, because the line length comes from the content's width
  // or height depending on the direction. With FakeMetrics the eleventh full-width character then
  // no longer fits.
  s.FontSize = Geometry(s).LineLength / 10;
  s.PageNumbers = false;  // the text's glyphs alone
  return s;
}

ruby::RubyText Text(std::u16string_view bracketed) {
  return ruby::FromBrackets(SplitLines(std::u16string(bracketed)), u"<>");
}

// "字@line:position" in ems along the line; "^" before a reading, "~" after a
// turned glyph, "|" after a 縦中横 group.
std::string Describe(const Glyph& g, const PageSettings& s, int onlyLine) {
  const PageGeometry geo = Geometry(s);
  const bool vertical = s.Writing == Direction::Vertical;
  // Both directions count from where the first line lies: columns from the content's right edge
  // leftwards, measured to the glyph's right side, and horizontal lines from the top down.
  const double across = vertical ? geo.Content.X + geo.Content.Width - (g.X + g.Width) : g.Y - geo.Content.Y;
  const int line = int(std::lround(across / geo.LinePitch));
  if (onlyLine >= 0 && line != onlyLine) return {};
  const double along = ((vertical ? g.Y - geo.Content.Y : g.X - geo.Content.X)) / s.FontSize;
  char position[64];
  // Rounding to thousandths drops floating-point noise, and adding 0.0 turns a negative zero into
  // a plain one: -0.0001 rounds to -0, which would print as "-0" and fail the comparison.
  std::snprintf(position, sizeof position, "@%d:%.4g", line, std::round(along * 1000) / 1000 + 0.0);
  std::string out = g.Role == GlyphRole::Reading ? "^" : "";
  out += Utf16ToUtf8(g.Text) + position;
  if (g.Turn == GlyphTurn::Rotated) out += "~";
  if (g.Turn == GlyphTurn::Across) out += "|";
  return out;
}

std::string Layout(std::u16string_view bracketed, Direction direction, int onlyLine) {
  const PageSettings s = TenPerLine(direction);
  const auto pages = LayoutAllPages(Text(bracketed), FakeMetrics(), s);
  std::string out;
  for (const Glyph& g : pages.at(0).Glyphs) {
    const std::string one = Describe(g, s, onlyLine);
    if (one.empty()) continue;
    if (!out.empty()) out += ' ';
    out += one;
  }
  return out;
}

struct Case {
  const char* Name;
  Direction Writing;
  std::u16string_view Text;
  int Line;  // the line to look at; -1: all
  const char* Expected;
};

constexpr Direction H = Direction::Horizontal;
constexpr Direction V = Direction::Vertical;

// A reading is set at half size, so each kana of it takes 0.5 em. かんじ is 1.5 em over a base of 1
// em: between kana it overhangs 0.25 em on each side and starts at 0.75; between brackets the base
// widens to 1.5 em instead and stands at 1.25. うけたまわ is 1.5 em too long: 0.5 em overhangs on each
// side and the remaining 0.5 widens the base. In the line spread to full length, nine characters
// leave 1 em for eight gaps, 0.125 each.
const Case kCases[] = {
    {"reading centred on its base", H, u"漢字<かん>", -1, "漢@0:0 字@0:1 ^か@0:0.5 ^ん@0:1"},
    {"short reading centred on one kanji", H, u"山<や>", -1, "山@0:0 ^や@0:0.25"},
    {"overhang onto kana on both sides", H, u"あ字<かんじ>い", -1,
     "あ@0:0 字@0:1 ^か@0:0.75 ^ん@0:1.25 ^じ@0:1.75 い@0:2"},
    {"overhang of half a character", H, u"あ字<ききょう>い", -1,
     "あ@0:0 字@0:1 ^き@0:0.5 ^き@0:1 ^ょ@0:1.5 ^う@0:2 い@0:2"},
    {"overhang at most half a character, the rest spread", H, u"あ字<うけたまわ>い", -1,
     "あ@0:0 字@0:1.25 ^う@0:0.5 ^け@0:1 ^た@0:1.5 ^ま@0:2 ^わ@0:2.5 い@0:2.5"},
    {"no overhang onto brackets: the base is spread", H, u"「字<かんじ>」", -1,
     "「@0:0 字@0:1.25 ^か@0:1 ^ん@0:1.5 ^じ@0:2 」@0:2.5"},
    {"two base characters spread 1:2:1", H, u"「漢字<かんかんじじ>」", -1,
     "「@0:0 漢@0:1.25 字@0:2.75 ^か@0:1 ^ん@0:1.5 ^か@0:2 ^ん@0:2.5 ^じ@0:3 ^じ@0:3.5 」@0:4"},
    {"overhang needs kana on both sides", H, u"あ字<かんじ>漢", -1,
     "あ@0:0 字@0:1.25 ^か@0:1 ^ん@0:1.5 ^じ@0:2 漢@0:2.5"},
    {"no overhang at the start of a line", H, u"字<かんじ>あ", -1,
     "字@0:0.25 ^か@0:0 ^ん@0:0.5 ^じ@0:1 あ@0:1.5"},
    {"a base with a long reading goes to the next line whole", H, u"ああああああああああ字<かんじ>", 1,
     "字@1:0.25 ^か@1:0 ^ん@1:0.5 ^じ@1:1"},
    {"a base whose reading would not fit goes whole", H, u"あああああああああ字<かんじ>", 1,
     "字@1:0.25 ^か@1:0 ^ん@1:0.5 ^じ@1:1"},
    {"。 does not start a line", H, u"ああああああああああ。", 1, "あ@1:0 。@1:1"},
    {"、 does not start a line", H, u"ああああああああああ、", 1, "あ@1:0 、@1:1"},
    {"」 does not start a line", H, u"ああああああああああ」", 1, "あ@1:0 」@1:1"},
    {"small kana do not start a line", H, u"ああああああああああっ", 1, "あ@1:0 っ@1:1"},
    {"ー does not start a line", H, u"ああああああああああー", 1, "あ@1:0 ー@1:1"},
    {"a chain of closing marks is kept together", H, u"ああああああああああ」。", 1,
     "あ@1:0 」@1:1 。@1:2"},
    {"「 does not end a line", H, u"あああああああああ「あ", 1, "「@1:0 あ@1:1"},
    {"（ does not end a line", H, u"あああああああああ（あ", 1, "（@1:0 あ@1:1"},
    {"the shortened line is spread to full length", H, u"ああああああああああ。", 0,
     "あ@0:0 あ@0:1.125 あ@0:2.25 あ@0:3.375 あ@0:4.5 あ@0:5.625 あ@0:6.75 あ@0:7.875 あ@0:9"},
    {"a Latin word is not broken", H, u"あああああああああabcd", 1, "a@1:0 b@1:0.5 c@1:1 d@1:1.5"},
    {"vertical: readings beside, punctuation in its vertical forms", V, u"漢字<かん>、「あ」。", -1,
     "漢@0:0 字@0:1 ^か@0:0.5 ^ん@0:1 ︑@0:2 ﹁@0:3 あ@0:4 ﹂@0:5 ︒@0:6"},
    {"vertical: Latin letters turned", V, u"あab", -1, "あ@0:0 a@0:1~ b@0:1.5~"},
    {"vertical: two digits across the line", V, u"12月", -1, "12@0:0| 月@0:1"},
    {"vertical: one digit upright", V, u"5日", -1, "5@0:0| 日@0:1"},
    {"vertical: two full-width digits across", V, u"１２日", -1, "12@0:0| 日@0:1"},
    {"vertical: three digits turned", V, u"123", -1, "1@0:0~ 2@0:0.5~ 3@0:1~"},
    {"vertical: ー turned", V, u"ラーメン", -1, "ラ@0:0 ー@0:1~ メ@0:2 ン@0:3"},
    {"vertical: small kana to the top right", V, u"あっ", -1, "あ@0:0 っ@0:0.9"},
    {"vertical: the long-vowel mark of a reading is turned", V, u"字<じー>", -1,
     "字@0:0 ^じ@0:0 ^ー@0:0.5~"},
    {"vertical: 。 does not start a column", V, u"ああああああああああ。", 1, "あ@1:0 ︒@1:1"},
    {"a blank line stays", H, u"あ\n\nい", -1, "あ@0:0 い@2:0"},
};

class LayoutCases : public testing::TestWithParam<Case> {};

TEST_P(LayoutCases, Positions) {
  const Case& c = GetParam();
  EXPECT_EQ(Layout(c.Text, c.Writing, c.Line), c.Expected) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Table, LayoutCases, testing::ValuesIn(kCases));

TEST(PageLayout, VerticalCellsRightToLeft) {
  const PageSettings s = TenPerLine(V);
  const PageGeometry geo = Geometry(s);
  const auto pages = LayoutAllPages(Text(u"字<じ>\nあ"), FakeMetrics(), s);
  const auto& g = pages.at(0).Glyphs;
  // The checks below rest on this order of glyphs: a base, its reading, then the next line's base.
  ASSERT_EQ(g.size(), 3u);
  const double right = geo.Content.X + geo.Content.Width;
  const double reading = s.FontSize * s.ReadingScale;
  EXPECT_DOUBLE_EQ(g[1].X, right - reading);  // the reading at the right of its base
  EXPECT_DOUBLE_EQ(g[0].X, right - reading - s.FontSize);
  EXPECT_DOUBLE_EQ(g[2].X, right - geo.LinePitch - reading - s.FontSize);  // the next column to the left
  EXPECT_DOUBLE_EQ(g[0].Y, geo.Content.Y);
}

TEST(PageLayout, HorizontalReadingAboveItsBase) {
  const PageSettings s = TenPerLine(H);
  const PageGeometry geo = Geometry(s);
  const auto pages = LayoutAllPages(Text(u"字<じ>"), FakeMetrics(), s);
  const auto& g = pages.at(0).Glyphs;
  ASSERT_EQ(g.size(), 2u);
  EXPECT_DOUBLE_EQ(g[1].Y, geo.Content.Y);
  EXPECT_DOUBLE_EQ(g[1].Size, s.FontSize / 2);
  EXPECT_DOUBLE_EQ(g[0].Y, geo.Content.Y + s.FontSize / 2);
  // The baseline is counted from the glyph's own top, not the page's, so 0.88 em stands alone
  // here.
  EXPECT_DOUBLE_EQ(g[0].Baseline, s.FontSize * 0.88);
}

TEST(PageLayout, PagesFillWithLines) {
  PageSettings s;
  s.PageNumbers = false;
  const int perPage = Geometry(s).LinesPerPage;
  std::u16string text;
  // The loop runs to perPage inclusive, one line more than a page holds, so exactly one glyph must
  // move to the second page.
  for (int i = 0; i <= perPage; ++i) text += u"あ\n";
  const auto pages = LayoutAllPages(Text(text), FakeMetrics(), s);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].Glyphs.size(), size_t(perPage));
  ASSERT_EQ(pages[1].Glyphs.size(), 1u);
  EXPECT_DOUBLE_EQ(pages[1].Glyphs[0].Y, pages[0].Glyphs[0].Y);
}

TEST(PageLayout, EmptyTextGivesOneEmptyPage) {
  PageSettings s;
  s.PageNumbers = false;
  const auto pages = LayoutAllPages({}, FakeMetrics(), s);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].Glyphs.empty());
}

TEST(PageLayout, SinkStopsTheLayout) {
  PageSettings s;
  std::u16string text;
  for (int i = 0; i < 500; ++i) text += u"あ\n";
  int calls = 0;
  // The sink takes the first page and refuses the second. At 30 lines a page the 500 lines would
  // make 17 pages, so a count of exactly two shows that no page is offered after a refusal.
  EXPECT_FALSE(LayoutPages(Text(text), FakeMetrics(), s, [&](Page&&, size_t) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
}

TEST(PageGeometry, PaperAndLines) {
  PageSettings s;  // A4 portrait, 20 mm margins, 12 pt, readings half
  PageGeometry g = Geometry(s);
  EXPECT_NEAR(g.Width, 595.28, 0.01);
  EXPECT_NEAR(g.Height, 841.89, 0.01);
  EXPECT_EQ(g.CharsPerLine, 40);                // 481.9 pt / 12
  EXPECT_DOUBLE_EQ(g.LinePitch, 24);            // 12 + 6 + 6
  // The last line needs no gap after it, only 18 pt for base and reading. The remaining 710.5 pt
  // hold 29 whole pitches, and the last line makes 30.
  EXPECT_EQ(g.LinesPerPage, 30);                // (728.5 - 18) / 24 + 1
  s.PaperSize = Paper::A5;
  s.Landscape = true;
  g = Geometry(s);
  EXPECT_NEAR(g.Width, 595.28, 0.01);
  EXPECT_NEAR(g.Height, 419.53, 0.01);
  s.Writing = Direction::Vertical;
  g = Geometry(s);
  EXPECT_DOUBLE_EQ(g.LineLength, g.Content.Height);
  Paper p;
  EXPECT_TRUE(PaperFromName("b5", p));
  EXPECT_EQ(p, Paper::B5);
  EXPECT_FALSE(PaperFromName("A3", p));
}

}  // namespace
}  // namespace kanasoe::page

namespace kanasoe::page {
namespace {

// Feeds the layouter by hand, cutting each line after every segmentsPerPiece segments; 0 would
// keep the loop from advancing. A blank line gets no piece, only its EndLine. The layouter refers
// to both pages and metrics, so they are declared before it.
std::vector<Page> InPieces(const ruby::RubyText& text, size_t segmentsPerPiece, const PageSettings& s) {
  std::vector<Page> pages;
  const FakeMetrics metrics;
  PageLayouter layouter(metrics, s, [&](Page&& page, size_t) {
    pages.push_back(std::move(page));
    return true;
  });
  for (const ruby::RubyLine& line : text) {
    for (size_t i = 0; i < line.size(); i += segmentsPerPiece)
      layouter.AddPiece(ruby::RubyLine(line.begin() + ptrdiff_t(i),
                                       line.begin() + ptrdiff_t(std::min(line.size(), i + segmentsPerPiece))));
    layouter.EndLine();
  }
  layouter.Finish();
  return pages;
}

// A long line given in pieces, as a stream gives it, is set as the same line
// given whole: lines set before the piece that follows them is there keep
// the overhang and the line-start and line-end rules.
TEST(PageLayout, ALineInPiecesIsSetAsTheWholeLine) {
  std::u16string line;
  for (int i = 0; i < 300; ++i) line += u"吾輩<わがはい>は猫<ねこ>である。「名前<なまえ>」はまだ無<な>い。";
  // The blank and the short line between the long ones check that nothing of a line is carried
  // into the next once it is ended.
  const ruby::RubyText text = Text(line + u"\n\nかな\n" + line);
  for (Direction direction : {Direction::Horizontal, Direction::Vertical}) {
    const PageSettings s = TenPerLine(direction);
    const std::vector<Page> whole = LayoutAllPages(text, FakeMetrics(), s);
    ASSERT_GT(whole.size(), 2u);
    for (size_t per : {size_t(1), size_t(3), size_t(7)}) {
      SCOPED_TRACE(per);
      const std::vector<Page> pieces = InPieces(text, per, s);
      ASSERT_EQ(pieces.size(), whole.size());
      for (size_t p = 0; p < whole.size(); ++p) {
        ASSERT_EQ(pieces[p].Glyphs.size(), whole[p].Glyphs.size()) << "page " << p;
        for (size_t g = 0; g < whole[p].Glyphs.size(); ++g) {
          EXPECT_EQ(pieces[p].Glyphs[g].Text, whole[p].Glyphs[g].Text);
          EXPECT_DOUBLE_EQ(pieces[p].Glyphs[g].X, whole[p].Glyphs[g].X);
          EXPECT_DOUBLE_EQ(pieces[p].Glyphs[g].Y, whole[p].Glyphs[g].Y);
        }
      }
    }
  }
}

// A layouter made from a saved state goes on as the one saved: every page
// from the one under way on equals the page of a single layout, wherever
// the state was saved (between lines, inside a line given in pieces, on a
// blank line, at a page's first line).
TEST(PageLayout, ALayoutGoesOnFromASavedState) {
  std::u16string text;
  for (int i = 0; i < 40; ++i) {
    text += u"吾輩<わがはい>は猫<ねこ>である。\n\n「名前<なまえ>」はまだ無<な>い。どこで生<う>まれたか";
    // The lines grow by nought to four repeats in turn, so that the saved states fall at varying
    // places on the line and the page.
    for (int k = 0; k < i % 5; ++k) text += u"とんと見当<けんとう>がつかぬ。";
    text += u"\n";
  }
  const ruby::RubyText lines = Text(text);
  const FakeMetrics metrics;
  for (Direction direction : {Direction::Horizontal, Direction::Vertical}) {
    SCOPED_TRACE(int(direction));
    const PageSettings s = TenPerLine(direction);
    const std::vector<Page> whole = LayoutAllPages(lines, metrics, s);
    ASSERT_GT(whole.size(), 10u);
    // A state with its place in the text: line and segment name the first segment not yet given to
    // the layouter when it was saved.
    struct Saved {
      size_t line, segment;
      PageLayouter::State state;
    };
    std::vector<Saved> saved{{0, 0, PageLayouter::State()}};  // the start: a state never saved
    std::vector<Page> pages;
    PageLayouter layouter(metrics, s, [&](Page&& page, size_t) {
      pages.push_back(std::move(page));
      return true;
    });
    for (size_t l = 0; l < lines.size(); ++l) {
      for (size_t i = 0; i < lines[l].size(); i += 2) {
        saved.push_back({l, i, layouter.Save()});
        layouter.AddPiece(ruby::RubyLine(lines[l].begin() + ptrdiff_t(i),
                                         lines[l].begin() + ptrdiff_t(std::min(lines[l].size(), i + 2))));
      }
      layouter.EndLine();
    }
    layouter.Finish();
    EXPECT_EQ(pages, whole);  // saving changed nothing
    for (const Saved& from : saved) {
      // Segment 0 is the only place where no line is open; at a later one, part of the line has
      // already been given.
      EXPECT_EQ(from.state.BetweenLines(), from.segment == 0);
      std::vector<Page> again;
      PageLayouter resumed(metrics, s, [&](Page&& page, size_t) {
        again.push_back(std::move(page));
        return true;
      }, from.state);
      for (size_t l = from.line; l < lines.size(); ++l) {
        const size_t first = l == from.line ? from.segment : 0;
        // The rest of the line goes in as one piece, however it was cut the first time, so the
        // result must not depend on the later cuts. For a blank line the piece is empty and
        // EndLine still makes the line.
        resumed.AddPiece(ruby::RubyLine(lines[l].begin() + ptrdiff_t(first), lines[l].end()));
        resumed.EndLine();
      }
      resumed.Finish();
      // Pages given before the save are not given again, so page p of the resumed layout is page
      // done + p of the whole. With three pages done, again[0] is compared with whole[3],
      // including glyphs set on it before the save, which the state has to carry.
      const size_t done = from.state.PagesDone();
      ASSERT_EQ(done + again.size(), whole.size()) << "line " << from.line << " segment " << from.segment;
      for (size_t p = 0; p < again.size(); ++p)
        ASSERT_EQ(again[p], whole[done + p]) << "line " << from.line << " segment " << from.segment << " page " << done + p;
    }
  }
}

}  // namespace
}  // namespace kanasoe::page

namespace kanasoe::page {
namespace {

// The base text of each page, its lines joined by "|".
std::vector<std::string> PageTexts(const std::vector<Page>& pages) {
  std::vector<std::string> out;
  for (const Page& page : pages) {
    std::u16string text;
    for (const Glyph& g : page.Glyphs)
      if (g.Role == GlyphRole::Base) text += g.Text;
    out.push_back(Utf16ToUtf8(text));
  }
  return out;
}

TEST(PageLayout, APageBreakNoteStartsANewPageAndLeavesNoBlankLine) {
  const PageSettings s = TenPerLine(Direction::Horizontal);
  const ruby::RubyText text = {{{u"前の頁"}}, {{u"［＃改ページ］"}}, {{u"次の頁"}}, {{u"［＃改丁］"}}};
  const auto pages = LayoutAllPages(text, FakeMetrics(), s);
  // The second note stands at the end with no text after it and must not leave an empty third
  // page.
  ASSERT_EQ(PageTexts(pages), (std::vector<std::string>{"前の頁", "次の頁"}));
  // The text after the break stands on the new page's first line.
  const Glyph& first = pages[1].Glyphs.front();
  EXPECT_EQ(Describe(first, s, 0), "次@0:0");
}

TEST(PageLayout, EmphasisDotsStandOverTheWordsTheNoteNames) {
  const PageSettings s = TenPerLine(Direction::Horizontal);
  const auto pages = LayoutAllPages({{{u"そう云った［＃「云った」に傍点］"}}}, FakeMetrics(), s);
  std::string out;
  for (const Glyph& g : pages.at(0).Glyphs) out += Describe(g, s, 0) + " ";
  // A dot is set like a reading, at half size and centred on its character: (1 - 0.5) / 2 puts the
  // one over 云 at 2.25. The note itself leaves no glyph, and そう, which it does not name, gets no
  // dots.
  EXPECT_EQ(out, "そ@0:0 う@0:1 云@0:2 ^﹅@0:2.25 っ@0:3 ^﹅@0:3.25 た@0:4 ^﹅@0:4.25 ");
}

}  // namespace
}  // namespace kanasoe::page
