// The review's choices: one run, every run of a word, and taking them back.
#include <algorithm>

#include "review/review_session.h"

namespace kanasoe {

namespace {

// Places are held as int, so sizes are cast once here and length differences can go below zero.
int Length(const std::u16string& text) { return int(text.size()); }

// The four places move together, so the run keeps its shape. The line numbers stay as they are,
// because a choosable reading holds no line break.
void Move(ReviewMark& mark, int shift) {
  mark.Start += shift;
  mark.BaseStart += shift;
  mark.ReadingStart += shift;
  mark.End += shift;
}

bool ByStart(const ReviewMark& a, const ReviewMark& b) { return a.Start < b.Start; }

// The katakana range runs to U+30FF, so the long vowel mark ー counts as kana, while half-width
// katakana lie outside both ranges.
bool IsKana(char16_t c) { return (c >= u'\u3041' && c <= u'\u309F') || (c >= u'\u30A1' && c <= u'\u30FF'); }

// Whether a run of `chosen`'s kanji, read `reading` and followed by `next`,
// is the same word: read as the chosen run was (or not read), and a single
// kanji followed by the same kana (its okurigana tells one word from another).
bool SameWord(const ReviewMark& chosen, std::u16string_view reading, char16_t next, bool failed) {
  // A failed run has no reading to compare, so its kanji and what follows them decide.
  if (!failed && reading != chosen.Reading) return false;
  // The test applies when either run has kana after it: 生 before き is another word than 生 before
  // け, but 生 before 。 and 生 before 、 pass. A base of two or more units skips it.
  if (chosen.Base.size() == 1 && (IsKana(next) || IsKana(chosen.Next)) && next != chosen.Next) return false;
  return true;
}

}  // namespace

// The 1 added for each line is its separator: lines of 33 and 40 units give the starts 0, 34 and
// 75.
std::vector<int> ReviewSession::LineStarts() const {
  std::vector<int> starts;
  const Lines& lines = doc_.Annotation().AfterRubiSL;
  starts.reserve(lines.size());
  int at = 0;
  for (const std::u16string& line : lines) {
    starts.push_back(at);
    at += Length(line) + 1;
  }
  return starts;
}

// `shift` sums the length changes of the edits that end at or before the mark. If じょうず at 3 became
// うわて, a mark at 17 moves to 16, and with `forward` false from 16 back to 17.
void ReviewSession::ShiftMarks(const std::vector<Edit>& edits, bool forward) {
  // Marks and edits are both in text order, and no edit falls in a mark left.
  size_t e = 0;
  int shift = 0;
  for (ReviewMark& mark : marks_) {
    while (e < edits.size()) {
      const Edit& edit = edits[e];
      // Edits keep their places in the text before the step. Going back, the marks stand in the
      // text after it, so the end is found from the shift so far and the new length: 7 forward and
      // 6 back for じょうず to うわて at 3.
      const int end = edit.Start + (forward ? Length(edit.Before) : shift + Length(edit.After));
      if (end > mark.Start) break;
      shift += Length(edit.After) - Length(edit.Before);
      ++e;
    }
    Move(mark, forward ? shift : -shift);
  }
}

void ReviewSession::Make(Step step, const std::vector<int>& marked, std::vector<ReviewChange>* changes) {
  // Dropping from the last mark keeps the lower indexes in `marked` valid. The marks are copied
  // before any shift, so Dropped holds places in the text before the step, as Undo needs.
  for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
    step.Dropped.push_back(marks_[size_t(*it)]);
    Drop(*it);
  }
  std::reverse(step.Dropped.begin(), step.Dropped.end());
  checked_ += int(step.Dropped.size());
  // The settled marks have to be gone by now, since ShiftMarks expects no edit inside a mark that
  // is left.
  ShiftMarks(step.Edits, true);
  if (changes) {
    changes->clear();
    for (const Edit& edit : step.Edits)
      changes->push_back({edit.Start, edit.Start + Length(edit.Before), edit.After});
  }
  undo_.push_back(std::move(step));
  // The oldest step goes first, so the one just made stays at the back, where ChooseEverywhere and
  // TagLastStep look for it.
  if (undo_.size() > kStepsKept) undo_.erase(undo_.begin());
  redo_.clear();
}

ReviewStatus ReviewSession::Choose(int index, std::u16string_view reading, ReviewChange* change) {
  if (!Valid(index)) return ReviewStatus::NoSuchMark;
  if (!IsChoosableReading(reading)) return ReviewStatus::InvalidReading;
  const ReviewMark& mark = marks_[size_t(index)];
  Step step;
  step.Reading = reading;
  ReviewStatus status = ReviewStatus::ChosenInText;
  // In step, the document records the choice first. If it records nothing, the call returns before
  // the marks, the text or the undo list are touched.
  if (inStep_ && doc_.IsAnnotated()) {
    step.Places = {{size_t(mark.PassLine), mark.Run}};
    step.Record = doc_.ChooseReadings(step.Places, reading);
    if (step.Record.Entries.empty()) return ReviewStatus::NoSuchMark;
    status = ReviewStatus::Chosen;
  }
  // Only the reading between the brackets changes.
  step.Edits = {{mark.ReadingStart + 1, mark.Reading, std::u16string(reading)}};
  std::vector<ReviewChange> changes;
  lastChanged_ = 0;
  // The step has one edit even when the reading stays the same, so `changes` has a front to hand
  // over.
  Make(std::move(step), {index}, &changes);
  if (change) *change = std::move(changes.front());
  return status;
}

ReviewStatus ReviewSession::ChooseEverywhere(int index, std::u16string_view reading,
                                             std::vector<ReviewChange>* changes) {
  if (!Valid(index)) return ReviewStatus::NoSuchMark;
  if (!IsChoosableReading(reading)) return ReviewStatus::InvalidReading;
  const ReviewMark chosen = marks_[size_t(index)];
  Step step;
  step.Reading = reading;
  std::vector<int> marked;
  if (!(inStep_ && doc_.IsAnnotated())) {
    // Only the marks say where runs stand in an edited text.
    for (int i = 0; i < Count(); ++i) {
      // Load takes no failed runs as marks, hence the `false`. The chosen mark skips the
      // comparison with itself.
      const ReviewMark& mark = marks_[size_t(i)];
      if (mark.Base != chosen.Base || (i != index && !SameWord(chosen, mark.Reading, mark.Next, false)))
        continue;
      marked.push_back(i);
      // A mark that already has the reading is settled without an edit.
      if (mark.Reading != reading) step.Edits.push_back({mark.ReadingStart + 1, mark.Reading, std::u16string(reading)});
    }
  } else {
    const AnnotationState& state = doc_.Annotation();
    const std::vector<int> starts = LineStarts();
    size_t m = 0;  // the marks follow the runs in order
    for (size_t i = 0; i < state.AfterRubiSL.size(); ++i) {
      const std::u16string& text = state.AfterRubiSL[i];
      const std::span<const RunRecord> runs = state.Runs(i);
      for (size_t k = 0; k < runs.size(); ++k) {
        // Marks are ordered by line and run, so `m` only moves forward: marks before run `k` of
        // line `i` are passed, and the run is marked if the next one names exactly that place.
        while (m < marks_.size() && (size_t(marks_[m].PassLine) < i ||
                                     (size_t(marks_[m].PassLine) == i && marks_[m].Run < k)))
          ++m;
        const bool isMarked = m < marks_.size() && size_t(marks_[m].PassLine) == i && marks_[m].Run == k;
        const RunRecord& run = runs[k];
        const int at = run.RubiPos;
        // The base must have the same length and kanji, and both it and the annotation must fit in
        // the line before anything is cut out of it.
        if (run.Length != Length(chosen.Base) || at < run.Length || run.Rubi.size() < 2 ||
            size_t(at) + run.Rubi.size() > text.size() ||
            std::u16string_view(text).substr(size_t(at - run.Length), size_t(run.Length)) != chosen.Base)
          continue;
        const bool isChosen = isMarked && int(m) == index;
        // The text's own ruby, the user dictionary and the user's own choices stand.
        if (!isChosen && run.Origin != ReadingOrigin::Sources) continue;
        const char16_t next = size_t(run.End()) < text.size() ? text[size_t(run.End())] : 0;
        if (!isChosen && !SameWord(chosen, run.Reading(), next, run.Failed())) continue;
        const bool same = run.Reading() == reading;
        // An unmarked run that already has the reading needs nothing. A marked one goes on, so
        // that its mark is settled, but gets no edit.
        if (same && !isMarked) continue;
        step.Places.push_back({i, k});
        if (isMarked) marked.push_back(int(m));
        // The 1 steps over the opening bracket: a line starting at 75 with its bracket at 9 gives
        // an edit at 85.
        if (!same)
          step.Edits.push_back({starts[i] + at + 1, std::u16string(run.Reading()), std::u16string(reading)});
      }
    }
    step.Record = doc_.ChooseReadings(step.Places, reading);
    // Every place must have been recorded. Otherwise what was recorded is put back, and marks and
    // undo list are still as they were.
    if (step.Record.Entries.size() != step.Places.size()) {
      doc_.RestoreReadings(step.Record);  // the record does not hold what it says: change nothing
      return ReviewStatus::NoSuchMark;
    }
  }
  lastChanged_ = int(step.Edits.size());
  lastBase_ = chosen.Base;
  Make(std::move(step), marked, changes);
  // `step` has been moved away, so its places are read from the undo list. The branch for an
  // edited text fills in none.
  return undo_.back().Places.empty() ? ReviewStatus::ChosenInText : ReviewStatus::ChosenEverywhere;
}

void ReviewSession::TagLastStep(int before, int after) {
  if (undo_.empty()) return;
  undo_.back().TagBefore = before;
  undo_.back().TagAfter = after;
}

std::vector<ReviewChange> ReviewSession::TextAfterUndo() const {
  std::vector<ReviewChange> held;
  if (undo_.empty()) return held;
  // Undoing brings back the text the edits were measured in, so their places need no shift.
  for (const Edit& edit : undo_.back().Edits)
    held.push_back({edit.Start, edit.Start + Length(edit.Before), edit.Before});
  return held;
}

std::vector<ReviewChange> ReviewSession::TextAfterRedo() const {
  std::vector<ReviewChange> held;
  if (redo_.empty()) return held;
  int shift = 0;
  for (const Edit& edit : redo_.back().Edits) {
    // Each place moves by the edits before it: edits at 3, 20 and 85 that each shorten the text by
    // one are found at 3, 19 and 83.
    held.push_back({edit.Start + shift, edit.Start + shift + Length(edit.After), edit.After});
    shift += Length(edit.After) - Length(edit.Before);
  }
  return held;
}

ReviewStatus ReviewSession::Undo(std::vector<ReviewChange>* changes) {
  if (undo_.empty()) return ReviewStatus::NothingToUndo;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  // Out of step the document's state is left alone, and only marks and text go back.
  if (!step.Places.empty() && inStep_ && doc_.IsAnnotated()) doc_.RestoreReadings(step.Record);
  step.Record = {};
  if (changes) {
    changes->clear();
    int shift = 0;
    for (const Edit& edit : step.Edits) {
      // The range covers the new reading where it stands now, before any of these changes is made.
      changes->push_back({edit.Start + shift, edit.Start + shift + Length(edit.After), edit.Before});
      shift += Length(edit.After) - Length(edit.Before);
    }
  }
  // The remaining marks go back to their old places first. The dropped ones already hold such
  // places, so both groups can then be merged by Start.
  ShiftMarks(step.Edits, false);
  // The marks the step settled are doubtful again, where they stood.
  const size_t kept = marks_.size();
  marks_.insert(marks_.end(), step.Dropped.begin(), step.Dropped.end());
  std::inplace_merge(marks_.begin(), marks_.begin() + std::ptrdiff_t(kept), marks_.end(), ByStart);
  checked_ -= int(step.Dropped.size());
  // The merge changes indexes, so the current mark is let go.
  current_ = -1;
  lastChanged_ = 0;
  redo_.push_back(std::move(step));
  return ReviewStatus::Undone;
}

ReviewStatus ReviewSession::Redo(std::vector<ReviewChange>* changes) {
  if (redo_.empty()) return ReviewStatus::NothingToUndo;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  if (!step.Places.empty() && inStep_ && doc_.IsAnnotated())
    step.Record = doc_.ChooseReadings(step.Places, step.Reading);
  // The marks it settled stand where they stood before it.
  std::vector<int> marked;
  size_t d = 0;
  // Both lists are in text order and are walked together by Start. A dropped mark that is no
  // longer among the marks is passed over.
  for (int i = 0; i < Count() && d < step.Dropped.size();) {
    const int at = marks_[size_t(i)].Start, was = step.Dropped[d].Start;
    if (at == was) marked.push_back(i);
    if (at <= was) ++i;
    if (at >= was) ++d;
  }
  // Make fills Dropped again from the marks it removes, so the old copies would be doubled.
  step.Dropped.clear();
  // Make clears the redo list, so the later steps are set aside during the call.
  std::vector<Step> later = std::move(redo_);
  lastChanged_ = int(step.Edits.size());
  Make(std::move(step), marked, changes);
  redo_ = std::move(later);  // the steps undone after it can still be made again
  return ReviewStatus::Redone;
}

}  // namespace kanasoe
