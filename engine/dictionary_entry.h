// One entry of the user dictionary as the pass takes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kanasoe {

// The word and its annotated form, with the reading between half-width "<"
// and ">" (行った → 行<い>った).
struct DictionaryEntry {
  std::u16string Word;
  std::u16string Rubi;
};
using Dictionary = std::vector<DictionaryEntry>;

// Whether the brackets of an annotated form pair up: every "<" is closed by
// a ">" before the next "<", no ">" comes without its "<", and no reading
// is empty. A form without brackets (a plain replacement) pairs up too.
// "京都<きょう", "奈良>なら<" and "家<>" do not: written into the text they
// would swallow what follows, and a second pass would not see them as
// readings and put the form in again.
inline bool HasPairedBrackets(std::u16string_view form) {
  bool inReading = false;
  size_t readingStart = 0;
  for (size_t i = 0; i < form.size(); ++i) {
    if (form[i] == u'<') {
      if (inReading) return false;
      inReading = true;
      readingStart = i + 1;
    } else if (form[i] == u'>') {
      if (!inReading || i == readingStart) return false;
      inReading = false;
    }
  }
  return !inReading;
}

}  // namespace kanasoe
