/*
 * Restyles annotated lines in place, guided by the runs recorded for each line. Brackets and marks
 * are swapped one code unit for one, so recorded positions still hold afterwards. Lines without a
 * record are not touched.
 */
#include "engine/restyle.h"

namespace kanasoe {

void RewriteBrackets(AnnotationState& state, Lines& lines, std::u16string_view RubiChar) {
  if (RubiChar.size() < 2) return;
  for (size_t i = 0; i < lines.size() && i < state.LineCount(); ++i) {
    const size_t first = i == 0 ? 0 : state.lineEnds_[i - 1];
    for (size_t j = first; j < state.lineEnds_[i]; ++j) {
      std::u16string& annotation = state.runs_[j].Rubi;
      if (annotation.size() < 2) continue;
      annotation.front() = RubiChar[0];
      annotation.back() = RubiChar[1];
      // Brackets are single code units: the annotation keeps its length and place.
      const size_t pos = static_cast<size_t>(state.runs_[j].RubiPos);
      // replace would lengthen the line if the annotation reached past its end.
      if (pos + annotation.size() <= lines[i].size())
        lines[i].replace(pos, annotation.size(), annotation);
    }
  }
}

void SwapMarks(const AnnotationState& state, Lines& lines, char16_t mark) {
  for (size_t i = 0; i < lines.size() && i < state.LineCount(); ++i) {
    for (const RunRecord& run : state.Runs(i)) {
      const int pos = run.KanjiMarkPos;
      if (pos >= 0 && static_cast<size_t>(pos) < lines[i].size()) lines[i][pos] = mark;
    }
  }
}

}  // namespace kanasoe
