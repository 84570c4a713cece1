// Readings already in the text: annotating text that was annotated before
// keeps its readings instead of adding a second one behind them.
#pragma once

#include <string>
#include <string_view>

namespace kanasoe {

// Code units of the bracketed reading `text` starts with ("<かんじ>" in
// "<かんじ>を書く"), or 0 when it starts with none. A reading sits between the
// brackets of `RubiChar` and is not empty and holds no kanji, line break
// (U+2028) or opening bracket.
size_t ExistingReadingLength(std::u16string_view text, std::u16string_view RubiChar);

// Removes from `line` the failure marks ("<?>") that stand directly after a
// kanji run, and the mark `KanjiMark` right before such a run, so that those
// runs are read again as if they had never been.
void RemoveFailedReadings(std::u16string& line, std::u16string_view RubiChar,
                          std::u16string_view KanjiMark = {});

}  // namespace kanasoe
