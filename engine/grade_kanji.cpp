// Runs of kanji a reader has already learned, by the grade table.
#include "engine/grade_kanji.h"

#include <algorithm>

namespace kanasoe {

void ExceptLearnedKanji(KanjiRun& run, int ExceptRubiLevel) {
  const int count = std::min<int>(run.KanjiCount, run.KanjiString.size());
  for (int i = 0; i < count; ++i) {
    const int grade = KanjiGrade(run.KanjiString[i]);
    if (grade == 0 || grade > ExceptRubiLevel) return;
  }
  run.KanjiCount = 0;
}

}  // namespace kanasoe
