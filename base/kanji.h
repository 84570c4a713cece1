// Which code units are kanji: what the scanner cuts runs at and the readings
// stage tells kanji from kana by.
#pragma once

#include <string_view>

#include "base/utf.h"

namespace kanasoe {

// Whether code unit `c`, followed by `next` (0 at the end of the text), is a
// kanji: CJK ideographs up to U+9FCF, Extension A and B, the compatibility
// ideographs and the iteration mark 々. A high surrogate counts only with a
// matching low surrogate after it. Inline, and kana turned away first: every
// scan of a text asks it of each unit, and most units are kana.
inline bool IsKanjiAt(char16_t c, char16_t next) {
  if (c < 0x3400) return c == 0x3005;
  if (c >= 0xD840 && c <= 0xD868) return IsLowSurrogate(next);  // U+20000..U+2A3FF
  if (c == 0xD869) return next >= 0xDC00 && next <= 0xDEDF;     // U+2A400..U+2A6DF
  return (c >= 0x4E00 && c <= 0x9FCF) || (c >= 0xF900 && c <= 0xFAFF) || c <= 0x4DBF;
}

// Whether `text` holds a kanji anywhere.
bool HasKanji(std::u16string_view text);

}  // namespace kanasoe
