// What a pass leaves behind: one RunRecord per annotated run, line by line,
// with the text before and after the pass. The record changes only through
// the engine's operations, which keep it and the text in step: the pass
// fills it, ChooseReading and ClearUncertain (here) and the restyle
// (engine/restyle.h) change it; everyone else reads it.
//
//   AnnotateLines(lines, settings, service, state);   // 漢字を書く
//   state.AfterRubiSL = lines;                        // 漢字<かんじ>を書<か>く
//   state.RubiPos(0, 1);                              // 9
//   state.ChooseReading(0, 0, u"かんじい");            // 漢字<かんじい>を書<か>く
//   state.RubiPos(0, 1);                              // 10
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_lines.h"
#include "engine/run_record.h"

namespace kanasoe {

class AnnotationState {
 public:
  // The text before the last pass, and after the last pass or restyle: the
  // places of the record are places in AfterRubiSL.
  Lines BeforeRubiSL;
  Lines AfterRubiSL;
  // The last pass reached its end.
  bool RubiComplete = false;

  // --- Reading the record -----------------------------------------------------
  // The lines of the last pass.
  size_t LineCount() const { return lineEnds_.size(); }
  // The runs of line `line`, left to right; none past the last line.
  std::span<const RunRecord> Runs(size_t line) const;
  // The record as the rules name it: per line the number of annotations,
  // and of annotation k its text ("<かんじ>"), the offset of its opening
  // bracket and that of its mark (-1 for none).
  int RubiCount(size_t line) const { return static_cast<int>(Runs(line).size()); }
  const std::u16string& Rubi(size_t line, size_t k) const { return Runs(line)[k].Rubi; }
  int RubiPos(size_t line, size_t k) const { return Runs(line)[k].RubiPos; }
  int KanjiMarkPos(size_t line, size_t k) const { return Runs(line)[k].KanjiMarkPos; }
  // Runs that have no reading ("<?>").
  int RubiErrCount() const { return rubiErrCount_; }
  bool HasAnnotations() const { return !runs_.empty(); }

  // --- Recording (the pass) ---------------------------------------------------
  // A pass over `lines` lines begins: no run, no failure.
  void StartPass(size_t lines);
  // The next line begins, with no run yet.
  void AddLine();
  // A run of the line begun last (one is begun if there is none).
  void Add(RunRecord run);
  // `failures` runs got no reading.
  void CountFailures(int failures) { rubiErrCount_ += failures; }

  // --- Changes after the pass ---------------------------------------------------
  // Puts `reading` between the brackets of run `k` of line `line`, in the
  // record and in AfterRubiSL, and moves the later places of the line by the
  // difference. The run is the user's choice from now on and in no doubt; a
  // run that had no reading no longer counts as a failure. False, changing
  // nothing, when there is no such run or the text does not hold it where
  // recorded.
  bool ChooseReading(size_t line, size_t k, std::u16string_view reading);
  // Every run in doubt counts as checked, and none is in doubt any more.
  void ClearUncertain();

  // A run of the record: line and index in it.
  struct RunPlace {
    size_t Line = 0;
    size_t Run = 0;
  };
  // What a batch of choices replaced, for Restore: every run as it was.
  struct ChoiceUndo {
    struct Entry {
      RunPlace Place;
      std::u16string Rubi;
      ReadingOrigin Origin = ReadingOrigin::Sources;
      bool Uncertain = false;
      bool Checked = false;
    };
    std::vector<Entry> Entries;  // in the order chosen
  };
  // ChooseReading for every run of `runs`, as one change: the runs that can
  // be chosen take `reading`; what they held is returned for Restore.
  ChoiceUndo ChooseReadings(std::span<const RunPlace> runs, std::u16string_view reading);
  // Puts back what ChooseReadings replaced: record and text as before it.
  // Nothing may have changed those runs in between.
  void Restore(const ChoiceUndo& undo);

 private:
  friend void RewriteBrackets(AnnotationState& state, Lines& lines, std::u16string_view RubiChar);

  // Run `k` of line `line`, when the text holds its annotation where recorded.
  RunRecord* Holding(size_t line, size_t k);
  // Writes `rubi` (brackets included) in place of run `k`'s annotation and
  // moves the later places of the line by the difference.
  void Rewrite(size_t line, size_t k, std::u16string rubi);

  // Every line's runs one after the other; line i's end at lineEnds_[i].
  std::vector<RunRecord> runs_;
  std::vector<std::uint32_t> lineEnds_;
  int rubiErrCount_ = 0;
};

}  // namespace kanasoe
