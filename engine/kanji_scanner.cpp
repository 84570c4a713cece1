#include "engine/kanji_scanner.h"

#include <algorithm>

#include "base/utf.h"

namespace kanasoe {

namespace {

char16_t NextUnit(std::u16string_view text, size_t i) {
  return i + 1 < text.size() ? text[i + 1] : 0;
}

// Code units the kanji at `i` occupies (2 for a surrogate pair).
size_t KanjiWidth(std::u16string_view text, size_t i) {
  return IsHighSurrogate(text[i]) ? 2 : 1;
}

}  // namespace

int FindKanjiRun(std::u16string_view text, const DictionaryMatch* nextWord, KanjiRun& run) {
  run.KanjiString.clear();
  run.KanjiCount = 0;
  run.IsDictionaryWord = false;
  size_t n = text.size();
  if (nextWord && nextWord->Start >= 0 && static_cast<size_t>(nextWord->Start) < n) {
    n = static_cast<size_t>(nextWord->Start);  // nothing reaches into the word
  } else {
    nextWord = nullptr;
  }
  for (size_t k = 0; k < n; ++k) {
    if (!IsKanjiAt(text[k], NextUnit(text, k))) continue;

    size_t i = k;
    // A counter ヶ between kanji belongs to the word (一ヶ月, 霞ヶ関).
    while (i < n && (IsKanjiAt(text[i], NextUnit(text, i)) ||
                     ((text[i] == u'ヶ' || text[i] == u'ヵ') && i + 1 < n &&
                      IsKanjiAt(text[i + 1], NextUnit(text, i + 1)))))
      i += std::min(KanjiWidth(text, i), n - i);
    run.KanjiCount = static_cast<int>(i - k);
    // The trailing text runs to the next kanji (or dictionary word), at most
    // until the piece is 64 units long; it always takes at least one unit.
    while (i < n && !IsKanjiAt(text[i], NextUnit(text, i))) {
      ++i;
      if (i - k >= static_cast<size_t>(kMaxKanjiString)) break;
    }
    run.KanjiString.assign(text.substr(k, i - k));
    return static_cast<int>(k) + 1;
  }
  if (!nextWord) return 0;
  run.KanjiString.assign(text.substr(n, static_cast<size_t>(nextWord->Length)));
  run.IsDictionaryWord = true;
  return static_cast<int>(n) + 1;
}

}  // namespace kanasoe
