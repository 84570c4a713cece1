/*
 * Changes the brackets and kanji marks of annotated lines in place. Each character is overwritten
 * by exactly one other, so the recorded positions stay valid for later changes.
 */
#include "engine/restyle.h"

namespace kanasoe {

void RewriteBrackets(AnnotationState& state, Lines& lines, std::u16string_view RubiChar) {
  if (RubiChar.size() < 2) return;
  for (size_t i = 0; i < lines.size() && i < state.Rubi.size(); ++i) {
    for (size_t k = 0; k < state.Rubi[i].size(); ++k) {
      std::u16string& annotation = state.Rubi[i][k];
      // Opening and closing bracket need a character each.
      if (annotation.size() < 2) continue;
      annotation.front() = RubiChar[0];
      annotation.back() = RubiChar[1];
      // Brackets are single code units: the annotation keeps its length and place.
      const size_t pos = static_cast<size_t>(state.RubiPos[i][k]);
      if (pos + annotation.size() <= lines[i].size())
        lines[i].replace(pos, annotation.size(), annotation);
    }
  }
}

void SwapMarks(const AnnotationState& state, Lines& lines, char16_t mark) {
  for (size_t i = 0; i < lines.size() && i < state.KanjiMarkPos.size(); ++i) {
    for (const int pos : state.KanjiMarkPos[i]) {
      // The sign is tested first, as a negative position would turn into a huge index when cast.
      if (pos >= 0 && static_cast<size_t>(pos) < lines[i].size()) lines[i][pos] = mark;
    }
  }
}

}  // namespace kanasoe
