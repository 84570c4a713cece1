/*
 * Makes the glyphs of a page's number, from the number's text to cells centred below the content.
 * The text is built first, in kanji or ASCII digits by writing direction; its cells are then
 * measured, and placed once their total width is known.
 */
#include "page/page_number.h"

namespace kanasoe::page {

namespace {

constexpr char16_t kKanjiDigits[] = u"〇一二三四五六七八九";

}  // namespace

std::u16string KanjiNumber(int number) {
  std::u16string text;
  if (number <= 0) return u"〇";
  if (number > 9999) {
    for (char c : std::to_string(number)) text.push_back(kKanjiDigits[c - '0']);
    return text;
  }
  // 千, 百, 十 stand alone for a one in their place (千, not 一千).
  constexpr struct { int Value; char16_t Name; } kPlaces[] = {{1000, u'千'}, {100, u'百'}, {10, u'十'}};
  // Each place takes its digit and leaves the remainder to the next; an empty place writes
  // nothing. 305 gives 三百, skips 十, and ends with 五 below.
  for (const auto& place : kPlaces) {
    const int digit = number / place.Value;
    number %= place.Value;
    if (digit == 0) continue;
    if (digit > 1) text.push_back(kKanjiDigits[digit]);
    text.push_back(place.Name);
  }
  if (number > 0) text.push_back(kKanjiDigits[number]);
  return text;
}

std::vector<Glyph> PageNumberGlyphs(int number, const FontMetrics& metrics, const PageSettings& settings,
                                    const PageGeometry& geometry) {
  const double size = settings.FontSize * kPageNumberScale;
  const double contentBottom = geometry.Content.Y + geometry.Content.Height;
  const double margin = geometry.Height - contentBottom;
  // The margin must hold one character's height; the width is not checked.
  if (number < 1 || margin < size) return {};
  std::u16string text;
  if (settings.Writing == Direction::Vertical) {
    text = KanjiNumber(number);
  } else {
    for (char c : std::to_string(number)) text.push_back(char16_t(c));
  }
  std::vector<Glyph> glyphs;
  double width = 0;
  for (char16_t c : text) {
    Glyph g;
    g.Text = std::u16string(1, c);
    g.Width = metrics.Advance(c, size);
    g.Height = size;
    g.Size = size;
    g.Baseline = metrics.Ascent(size);
    g.Role = GlyphRole::PageNumber;
    width += g.Width;
    glyphs.push_back(std::move(g));
  }
  // The row runs horizontally in both writing directions. With a margin of 50 and size 9, its
  // cells start 20.5 below the content.
  double x = (geometry.Width - width) / 2;
  const double y = contentBottom + (margin - size) / 2;
  for (Glyph& g : glyphs) {
    g.X = x;
    g.Y = y;
    x += g.Width;
  }
  return glyphs;
}

}  // namespace kanasoe::page
