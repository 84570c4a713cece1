// One entry of the user dictionary as the pass takes it.
#pragma once

#include <string>
#include <vector>

namespace kanasoe {

// The word and its annotated form, with the reading between half-width "<"
// and ">" (行った → 行<い>った).
struct DictionaryEntry {
  std::u16string Word;
  std::u16string Rubi;
};
using Dictionary = std::vector<DictionaryEntry>;

}  // namespace kanasoe
