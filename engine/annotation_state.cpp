/*
 * Keeps the annotated runs of a pass and lets their readings be changed in the finished text. The
 * runs of all lines lie in one vector, and lineEnds_ holds for each line the index after its last
 * run. StartPass empties both, then AddLine opens each line before Add puts runs into it. Later
 * choices and their undo go through Holding, which checks a run against AfterRubiSL, and Rewrite,
 * which changes text and positions together.
 */
#include "engine/annotation_state.h"

namespace kanasoe {

std::span<const RunRecord> AnnotationState::Runs(size_t line) const {
  if (line >= lineEnds_.size()) return {};
  const size_t begin = line == 0 ? 0 : lineEnds_[line - 1];
  return std::span<const RunRecord>(runs_.data() + begin, lineEnds_[line] - begin);
}

void AnnotationState::StartPass(size_t lines) {
  runs_.clear();
  lineEnds_.clear();
  lineEnds_.reserve(lines);
  rubiErrCount_ = 0;
}

void AnnotationState::AddLine() { lineEnds_.push_back(static_cast<std::uint32_t>(runs_.size())); }

void AnnotationState::Add(RunRecord run) {
  if (lineEnds_.empty()) AddLine();
  runs_.push_back(std::move(run));
  ++lineEnds_.back();
}

// Null unless the output line still has the run's annotation, brackets included, at its recorded
// place; a text changed since then is so left alone. The pointer goes into runs_ and lasts only
// until runs are added or cleared.
RunRecord* AnnotationState::Holding(size_t line, size_t k) {
  if (line >= LineCount() || line >= AfterRubiSL.size() || k >= Runs(line).size()) return nullptr;
  const size_t first = line == 0 ? 0 : lineEnds_[line - 1];
  RunRecord& run = runs_[first + k];
  const std::u16string& text = AfterRubiSL[line];
  const int at = run.RubiPos;
  if (at < 0 || run.Rubi.size() < 2 || size_t(at) + run.Rubi.size() > text.size() ||
      std::u16string_view(text).substr(size_t(at), run.Rubi.size()) != run.Rubi)
    return nullptr;
  return &run;
}

// Checks nothing itself: Holding must have accepted the run first. Going from <かん> to <おとこ> gives
// a shift of 1, added to each position after the bracket in later runs of the line.
void AnnotationState::Rewrite(size_t line, size_t k, std::u16string rubi) {
  const size_t first = line == 0 ? 0 : lineEnds_[line - 1];
  RunRecord& run = runs_[first + k];
  const int at = run.RubiPos;
  AfterRubiSL[line].replace(size_t(at), run.Rubi.size(), rubi);
  const int shift = int(rubi.size()) - int(run.Rubi.size());
  run.Rubi = std::move(rubi);
  if (shift == 0) return;
  // Everything to the right of the reading moves with its end.
  for (size_t j = first + k + 1; j < lineEnds_[line]; ++j) {
    RunRecord& later = runs_[j];
    if (later.BasePos > at) later.BasePos += shift;
    if (later.RubiPos > at) later.RubiPos += shift;
    // A missing mark is -1 and stays so, as `at` is never negative here.
    if (later.KanjiMarkPos > at) later.KanjiMarkPos += shift;
  }
}

bool AnnotationState::ChooseReading(size_t line, size_t k, std::u16string_view reading) {
  RunRecord* run = Holding(line, k);
  if (!run) return false;
  std::u16string chosen;
  chosen.reserve(reading.size() + 2);
  chosen += run->Rubi.front();
  chosen += reading;
  chosen += run->Rubi.back();
  // A chosen reading for a run that had none: one failure fewer in the text.
  if (run->Failed() && rubiErrCount_ > 0) --rubiErrCount_;
  run->Origin = ReadingOrigin::UserChoice;
  // Must come before Uncertain is cleared, or the run would not be remembered as checked.
  run->Checked = run->Checked || run->Uncertain;
  run->Uncertain = false;
  Rewrite(line, k, std::move(chosen));
  return true;
}

AnnotationState::ChoiceUndo AnnotationState::ChooseReadings(std::span<const RunPlace> runs,
                                                            std::u16string_view reading) {
  ChoiceUndo undo;
  undo.Entries.reserve(runs.size());
  for (const RunPlace& place : runs) {
    const RunRecord* run = Holding(place.Line, place.Run);
    if (!run) continue;
    // Copied before ChooseReading overwrites these fields; runs that Holding refuses get no entry.
    ChoiceUndo::Entry was{place, run->Rubi, run->Origin, run->Uncertain, run->Checked};
    ChooseReading(place.Line, place.Run, reading);
    undo.Entries.push_back(std::move(was));
  }
  return undo;
}

void AnnotationState::Restore(const ChoiceUndo& undo) {
  // Backwards, so that a run chosen twice in one call ends with its first reading, not the one
  // between.
  for (auto it = undo.Entries.rbegin(); it != undo.Entries.rend(); ++it) {
    RunRecord* run = Holding(it->Place.Line, it->Place.Run);
    if (!run) continue;
    run->Origin = it->Origin;
    run->Uncertain = it->Uncertain;
    run->Checked = it->Checked;
    Rewrite(it->Place.Line, it->Place.Run, it->Rubi);
    // The failure the choice had mended is back.
    if (run->Failed()) ++rubiErrCount_;
  }
}

void AnnotationState::ClearUncertain() {
  for (RunRecord& run : runs_) {
    run.Checked = run.Checked || run.Uncertain;
    run.Uncertain = false;
  }
}

}  // namespace kanasoe
