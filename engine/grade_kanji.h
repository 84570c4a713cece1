// The kanji taught in each grade of elementary school (1989 allocation table)
// and the filter that leaves runs of already-learned kanji without readings.
#pragma once

#include <string_view>

#include "engine/kanji_scanner.h"

namespace kanasoe {

constexpr int kGradeCount = 6;

// The kanji of grade 1..6 in table order; empty for any other grade.
std::u16string_view GradeKanji(int grade);

// Sets run.KanjiCount to 0 when every kanji of the run is taught in grades
// 1..level; leaves it unchanged otherwise.
void ExceptLearnedKanji(KanjiRun& run, int ExceptRubiLevel);

}  // namespace kanasoe
