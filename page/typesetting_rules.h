// The characters Japanese typesetting treats apart, in one table: those that
// may not start a line (closing brackets, punctuation, ー, small kana) or end
// one (opening brackets), and what vertical writing does to each: its
// vertical presentation form, a quarter turn, or a shift to the top right.
#pragma once

#include <cstdint>

namespace kanasoe::page {

enum class VerticalHandling : uint8_t {
  Upright,  // set as it is
  Form,     // replaced by its vertical form (︑ for 、, ﹁ for 「, ...)
  Rotate,   // turned a quarter clockwise (ー, ～)
  Shift,    // moved to the top right of its cell (small kana)
};

struct CharRule {
  char32_t Char = 0;
  bool NotAtLineStart = false;
  bool NotAtLineEnd = false;
  VerticalHandling Vertical = VerticalHandling::Upright;
  char32_t VerticalForm = 0;   // for Form
  float ShiftX = 0, ShiftY = 0;  // for Shift, in em: right and down
};

// The rule for `c`; characters outside the table get the default rule.
const CharRule& RuleFor(char32_t c);

bool NotAtLineStart(char32_t c);
bool NotAtLineEnd(char32_t c);

// Kana (hiragana, katakana, ー, half-width katakana): what a reading may overhang.
bool IsKana(char32_t c);
// Letters, digits and signs of alphabetic scripts: turned in vertical
// writing (except numbers of one or two digits, set across).
bool IsTurnedInVertical(char32_t c);
bool IsAsciiDigit(char32_t c);
bool IsFullWidthDigit(char32_t c);

}  // namespace kanasoe::page
