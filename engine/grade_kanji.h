// The filter that leaves runs of already-learned kanji without readings, by
// the grade table (readings/kanji_grades.h).
#pragma once

#include <string_view>

#include "engine/kanji_scanner.h"
#include "readings/kanji_grades.h"

namespace kanasoe {

// Sets run.KanjiCount to 0 when every kanji of the run is taught in grades
// 1..level; leaves it unchanged otherwise.
void ExceptLearnedKanji(KanjiRun& run, int ExceptRubiLevel);

}  // namespace kanasoe
