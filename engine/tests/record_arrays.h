// A pass's record as the rules lay it out, one array per field and line
// (Rubi, RubiPos, KanjiMarkPos, RubiCount), for tests that compare whole
// lines; and a record built from such arrays.
#pragma once

#include <string>
#include <vector>

#include "engine/annotation_state.h"

namespace kanasoe::testing {

inline std::vector<std::u16string> RubiOf(const AnnotationState& state, size_t line) {
  std::vector<std::u16string> rubi;
  for (const RunRecord& run : state.Runs(line)) rubi.push_back(run.Rubi);
  return rubi;
}

inline std::vector<int> RubiPosOf(const AnnotationState& state, size_t line) {
  std::vector<int> places;
  for (const RunRecord& run : state.Runs(line)) places.push_back(run.RubiPos);
  return places;
}

inline std::vector<int> KanjiMarkPosOf(const AnnotationState& state, size_t line) {
  std::vector<int> places;
  for (const RunRecord& run : state.Runs(line)) places.push_back(run.KanjiMarkPos);
  return places;
}

inline std::vector<int> RubiCounts(const AnnotationState& state) {
  std::vector<int> counts;
  for (size_t i = 0; i < state.LineCount(); ++i) counts.push_back(state.RubiCount(i));
  return counts;
}

// Every line's three arrays, for comparing two records whole.
struct RecordArrays {
  std::vector<std::vector<std::u16string>> Rubi;
  std::vector<std::vector<int>> RubiPos;
  std::vector<std::vector<int>> KanjiMarkPos;
  friend bool operator==(const RecordArrays&, const RecordArrays&) = default;
};

inline RecordArrays ArraysOf(const AnnotationState& state) {
  RecordArrays arrays;
  for (size_t i = 0; i < state.LineCount(); ++i) {
    arrays.Rubi.push_back(RubiOf(state, i));
    arrays.RubiPos.push_back(RubiPosOf(state, i));
    arrays.KanjiMarkPos.push_back(KanjiMarkPosOf(state, i));
  }
  return arrays;
}

// A record of runs with these annotations at these places (the other
// fields left as a run read by the sources has them).
inline AnnotationState StateOf(const std::vector<std::vector<std::u16string>>& rubi,
                               const std::vector<std::vector<int>>& rubiPos,
                               const std::vector<std::vector<int>>& markPos) {
  AnnotationState state;
  state.StartPass(rubi.size());
  for (size_t i = 0; i < rubi.size(); ++i) {
    state.AddLine();
    for (size_t k = 0; k < rubi[i].size(); ++k) {
      RunRecord run;
      run.Rubi = rubi[i][k];
      run.RubiPos = rubiPos[i][k];
      run.KanjiMarkPos = markPos[i][k];
      run.BasePos = run.RubiPos;
      state.Add(std::move(run));
    }
  }
  return state;
}

}  // namespace kanasoe::testing
