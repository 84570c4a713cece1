// The page's number at its foot: centred in the margin below the text, in a
// smaller size of the text's font; in vertical writing in kanji numerals.
#pragma once

#include <string>
#include <vector>

#include "page/font_metrics.h"
#include "page/page_layout.h"
#include "page/page_settings.h"

namespace kanasoe::page {

// The number as kanji numerals in the usual 十/百/千 form (一, 十, 十一,
// 二十, 百五, 千二百三十四); beyond 9999 the digits one by one (一〇〇〇〇).
std::u16string KanjiNumber(int number);

// The number's size against the text's.
inline constexpr double kPageNumberScale = 0.75;

// The glyphs of page `number` (from 1), a character each, to add to the
// page; none when the margin below the text is too small to hold them.
std::vector<Glyph> PageNumberGlyphs(int number, const FontMetrics& metrics, const PageSettings& settings,
                                    const PageGeometry& geometry);

}  // namespace kanasoe::page
