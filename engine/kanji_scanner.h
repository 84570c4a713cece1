// Finds the next kanji run (with the text trailing it up to the next kanji) or
// dictionary word in a line. All positions count UTF-16 code units.
#pragma once

#include <string>
#include <string_view>

#include "base/utf.h"
#include "engine/dictionary_matcher.h"

namespace kanasoe {

// What the scanner found last.
struct KanjiRun {
  // The kanji run followed by its trailing text, or a whole dictionary word;
  // empty when nothing was found.
  std::u16string KanjiString;
  // Code units at the start of KanjiString that are kanji; 0 for a dictionary
  // word or when nothing was found.
  int KanjiCount = 0;
  // KanjiString is the dictionary word the caller named.
  bool IsDictionaryWord = false;
};

// Longest KanjiString the scanner builds from trailing text (the run itself is
// never cut).
constexpr int kMaxKanjiString = 64;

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

// A counter ヶ (or ヵ) between two kanji belongs to the run (一ヶ月, 霞ヶ関).
// 1-based position of the first code unit of the next piece of `text`, or 0
// when it holds none. `nextWord`, when given, is the next dictionary word in
// `text` (its Start counted from the start of `text`): runs and their
// trailing text stop in front of it, and it is the piece found when no kanji
// comes before it.
int FindKanjiRun(std::u16string_view text, const DictionaryMatch* nextWord, KanjiRun& run);

}  // namespace kanasoe
