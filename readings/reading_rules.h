// General rules over an analysed sentence where a word's reading depends on
// its neighbours or where the dictionaries' habits differ from common usage.
#pragma once

#include <vector>

#include "readings/kana_readings.h"
#include "readings/number_readings.h"

namespace kanasoe {

// Applies, in order: numerals and counters (also after numbers written in
// digits), 々 repeating the kanji before it, 云う read いう, 何 read なん
// before だ, で, の, な and counters, and the common readings of 日本 and 私.
// `readAlone` reads the kanji that 々 repeats where their word's reading
// does not split (RepeatIterationMarks).
void ApplyReadingRules(std::vector<Morpheme>& morphemes, const ReadKanjiAlone& readAlone = {});

}  // namespace kanasoe
