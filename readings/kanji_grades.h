// The kanji taught in each grade of elementary school (1989 allocation table):
// the engine leaves runs of learned kanji without readings by it, and the
// error model weighs how rare a run's kanji are by it.
#pragma once

#include <string_view>

namespace kanasoe {

constexpr int kGradeCount = 6;

// The kanji of grade 1..6 in table order; empty for any other grade.
std::u16string_view GradeKanji(int grade);

// The grade that teaches `kanji`, 1..6, or 0 for a kanji outside the table.
int KanjiGrade(char16_t kanji);

}  // namespace kanasoe
