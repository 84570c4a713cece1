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

bool AnnotationState::ChooseReading(size_t line, size_t k, std::u16string_view reading) {
  if (line >= LineCount() || line >= AfterRubiSL.size() || k >= Runs(line).size()) return false;
  const size_t first = line == 0 ? 0 : lineEnds_[line - 1];
  RunRecord& run = runs_[first + k];
  std::u16string& text = AfterRubiSL[line];
  const int at = run.RubiPos;
  if (at < 0 || run.Rubi.size() < 2 || size_t(at) + run.Rubi.size() > text.size() ||
      std::u16string_view(text).substr(size_t(at), run.Rubi.size()) != run.Rubi)
    return false;

  std::u16string chosen;
  chosen.reserve(reading.size() + 2);
  chosen += run.Rubi.front();
  chosen += reading;
  chosen += run.Rubi.back();
  text.replace(size_t(at), run.Rubi.size(), chosen);
  const int shift = int(chosen.size()) - int(run.Rubi.size());
  // A chosen reading for a run that had none: one failure fewer in the text.
  if (run.Failed() && rubiErrCount_ > 0) --rubiErrCount_;
  run.Rubi = std::move(chosen);
  run.Origin = ReadingOrigin::UserChoice;
  run.Uncertain = false;

  // Everything to the right of the reading moves with its end.
  for (size_t j = first + k + 1; j < lineEnds_[line]; ++j) {
    RunRecord& later = runs_[j];
    if (later.BasePos > at) later.BasePos += shift;
    if (later.RubiPos > at) later.RubiPos += shift;
    if (later.KanjiMarkPos > at) later.KanjiMarkPos += shift;
  }
  return true;
}

void AnnotationState::ClearUncertain() {
  for (RunRecord& run : runs_) run.Uncertain = false;
}

}  // namespace kanasoe
