/*
 * Asks IsKanjiAt of each unit with its successor until one matches.
 */
#include "base/kanji.h"

namespace kanasoe {

bool HasKanji(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (IsKanjiAt(text[i], i + 1 < text.size() ? text[i + 1] : 0)) return true;
  return false;
}

}  // namespace kanasoe
