// Finds the next kanji run (with the text trailing it up to the next kanji) or
// dictionary word in a line. All positions count UTF-16 code units.
#pragma once

#include <string>
#include <string_view>

#include "base/kanji.h"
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

// A counter ヶ (or ヵ) between two kanji belongs to the run (一ヶ月, 霞ヶ関).
// 1-based position of the first code unit of the next piece of `text`, or 0
// when it holds none. `nextWord`, when given, is the next dictionary word in
// `text` (its Start counted from the start of `text`): runs and their
// trailing text stop in front of it, and it is the piece found when no kanji
// comes before it.
int FindKanjiRun(std::u16string_view text, const DictionaryMatch* nextWord, KanjiRun& run);

}  // namespace kanasoe
