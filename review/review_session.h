// The review of doubtful readings without its window: the runs the pass
// marked uncertain, moving between them, choosing a reading (one the sources
// offered or one typed), registering a word in the user dictionary, clearing
// every mark, and following edits. Every call returns what it did; the window
// only shows the marks and moves the text it is told to.
//
//   ReviewSession review(doc);
//   review.Load();                            // after a pass or a restyle
//   if (review.Next(caret) == ReviewStatus::Moved) select(review.Marks()[review.Current()]);
//   ReviewChange change;
//   review.Choose(review.Current(), u"こくない", &change);  // the window rewrites change
//   std::vector<ReviewChange> changes;
//   review.ChooseEverywhere(0, u"にほん", &changes);  // every 日本 of the text; one step
//   review.Undo(&changes);                           // and back
//
// Places are UTF-16 code units in the text as the editor holds it: the lines
// of the pass's result joined with one separator each.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_editor_session.h"
#include "documents/document.h"

namespace kanasoe {

enum class ReviewStatus {
  Loaded,             // Load: the marks are the pass's uncertain runs
  NotAnnotated,       // Load: the text is no pass's result; no marks
  Moved,              // Next, Previous: another mark is the current one
  NoMarks,            // Next, Previous: nothing is marked
  AtLast,             // Next: no mark after the place; nothing changed
  AtFirst,            // Previous: no mark before the place; nothing changed
  NoSuchMark,         // a mark index out of range
  Chosen,             // Choose: the reading replaced, recorded in the pass's state
  ChosenInText,       // Choose, ChooseEverywhere: the text was edited since the pass:
                      // only the text changes (ChooseEverywhere: the marked runs of the base)
  ChosenEverywhere,   // ChooseEverywhere: every run of the base took the reading
  Undone,             // Undo: the last choice is taken back
  Redone,             // Redo: the choice taken back is made again
  NothingToUndo,      // Undo, Redo: no choice to take back or make again
  InvalidReading,     // Choose, Register: empty, or holding a bracket or a line break
  Registered,         // Register: added to the user dictionary and saved
  AlreadyRegistered,  // Register: the dictionary has the word with this form
  RegisteredOtherwise,  // Register: the dictionary has the word with another form
  Refused,            // Register: the dictionary's rules refuse the entry
  DictionaryFailed,   // Register: the dictionary could not be read or saved (LastError)
  AllChecked,         // ClearAll: no mark is left
  MarkDropped,        // Edited: the edit fell inside a marked run, whose mark is gone
  MarksMoved,         // Edited: marks after the edit moved with it
  Untouched,          // Edited: no mark moved
};

// One marked run. `Start` is where the run begins (its mark, if any),
// `ReadingStart`..`End` its reading with the brackets.
struct ReviewMark {
  int Line = 0;         // 0-based line in the text now
  int PassLine = 0;     // its line in the pass's state
  size_t Run = 0;       // index of the annotation in its line, in the pass's state
  int Start = 0;        // the run's first unit (its mark, or its first kanji)
  int BaseStart = 0;    // its first kanji
  int ReadingStart = 0; // its opening bracket
  int End = 0;          // one past its closing bracket
  std::u16string Base;     // the run's kanji
  std::u16string Reading;  // between the brackets now
  char16_t Next = 0;       // the unit after its closing bracket in the pass's result (0: none)
};

// A reading the list offers.
struct ReviewOption {
  std::u16string Reading;
  std::vector<std::string_view> Sources;  // "IPADIC", "UniDic", "EDICT", "user dictionary", "glosses"
  double Probability = 0;
  bool Current = false;  // the reading the text has now
};

// What the text must become: units [Start, End) replaced by Text. A list
// of changes is in text order, every place in the text before any of them:
// the editor makes them from the last.
struct ReviewChange {
  int Start = 0;
  int End = 0;
  std::u16string Text;
};

class ReviewSession {
 public:
  explicit ReviewSession(Document& doc) : doc_(doc) {}

  // The marks, in text order.
  const std::vector<ReviewMark>& Marks() const { return marks_; }
  int Count() const { return int(marks_.size()); }
  // The current mark's index; -1 for none.
  int Current() const { return current_; }
  // The lines (0-based, ascending, each once) holding a mark.
  std::vector<int> MarkedLines() const;
  const std::string& LastError() const { return lastError_; }
  // Runs the user has settled since the pass: marked once, their mark gone
  // through a choice, an edit in them or "all checked".
  int Checked() const { return checked_; }
  // The runs whose reading the last ChooseEverywhere changed, and their kanji.
  int LastChanged() const { return lastChanged_; }
  const std::u16string& LastBase() const { return lastBase_; }

  // Takes the marks from the pass's state: every uncertain run with a reading.
  ReviewStatus Load();
  // The first mark starting after `place` (Next) or the last ending before
  // it (Previous) becomes the current one. The ends do not wrap.
  ReviewStatus Next(int place);
  ReviewStatus Previous(int place);
  // The mark whose run covers `place` (its kanji or its reading); -1 for none.
  int MarkAt(int place) const;
  // The first mark on line `line`, or -1; it becomes the current one.
  int JumpToLine(int line);

  // The readings to offer for mark `index`, most likely first, the current one checked.
  std::vector<ReviewOption> Options(int index) const;
  // The run's kanji, as the text has them.
  std::u16string BaseOf(int index) const;

  // Gives mark `index` the reading `reading` and drops its mark. `change`
  // is what the editor's text must become.
  ReviewStatus Choose(int index, std::u16string_view reading, ReviewChange* change);
  // Gives the reading to mark `index` and to every other run of the same
  // word in the text, as one step, and drops their marks (they count as
  // checked). The same word: the same kanji read as this run was (or not
  // read at all), and for a single kanji the same kana after it (its
  // okurigana tells one word from another). Left alone too: runs
  // whose reading the text itself gave (its own ruby), the user
  // dictionary's words, and runs the user chose one by one.
  // Out of step with the pass's state only the marked runs of the kanji
  // can be found, and only they change. `changes` is what the editor does.
  ReviewStatus ChooseEverywhere(int index, std::u16string_view reading, std::vector<ReviewChange>* changes);

  // The choices (Choose, ChooseEverywhere) as steps to take back and make
  // again: readings, marks and counts as before or after the step, in the
  // pass's state while in step with it. `changes` is what the editor does
  // (none when its own undo did it already).
  ReviewStatus Undo(std::vector<ReviewChange>* changes = nullptr);
  ReviewStatus Redo(std::vector<ReviewChange>* changes = nullptr);
  // What the text holds at the places the step touches once it is undone
  // (redone): a check that an undo in the editor was this step's.
  std::vector<ReviewChange> TextAfterUndo() const;
  std::vector<ReviewChange> TextAfterRedo() const;
  // Numbers the window keeps with the last step (its editor's undo count
  // before and after it), and those of the step Undo (Redo) would take: the
  // count once it is undone (redone); -1 for no step.
  void TagLastStep(int before, int after);
  int UndoneAt() const { return undo_.empty() ? -1 : undo_.back().TagBefore; }
  int RedoneAt() const { return redo_.empty() ? -1 : redo_.back().TagAfter; }
  // The steps undone can no longer be made again (the text changed otherwise).
  void ForgetRedo() { redo_.clear(); }

  // Adds the run's kanji with `reading` (word → word<reading>) to the user
  // dictionary through `dictionary`, loaded from `file` first, and saves it
  // with `save` (the one the dictionary editor uses).
  ReviewStatus Register(int index, std::u16string_view reading, DictionaryEditorSession& dictionary,
                        const std::filesystem::path& file,
                        const DictionaryEditorSession::Saver& save);
  // Every run counts as checked.
  ReviewStatus ClearAll();
  // The user changed the text: `removed` units at `place` gave way to
  // `added`, and the text has `lineDelta` lines more. A mark whose run the
  // edit falls into is dropped (checked by hand); later ones move.
  ReviewStatus Edited(int place, int removed, int added, int lineDelta);

 private:
  // One reading rewritten: `Before` at `Start` in the text before the step.
  struct Edit {
    int Start = 0;
    std::u16string Before;
    std::u16string After;
  };
  // A choice, to take back and make again.
  struct Step {
    std::vector<Edit> Edits;                          // text order
    std::vector<ReviewMark> Dropped;                  // as before the step
    std::vector<AnnotationState::RunPlace> Places;    // in the pass's state
    std::u16string Reading;
    AnnotationState::ChoiceUndo Record;               // empty: out of step
    int TagBefore = -1;
    int TagAfter = -1;
  };
  static constexpr size_t kStepsKept = 200;

  bool Valid(int index) const { return index >= 0 && index < int(marks_.size()); }
  void Drop(int index);
  // Makes `step` (its Edits, Places and Reading given; `marked` the indexes
  // of the marks it settles, ascending) and keeps it for Undo.
  void Make(Step step, const std::vector<int>& marked, std::vector<ReviewChange>* changes);
  // Moves the marks over the step's edits, forward (before → after) or back.
  void ShiftMarks(const std::vector<Edit>& edits, bool forward);
  // The places of every line's start in the text.
  std::vector<int> LineStarts() const;

  Document& doc_;
  std::vector<ReviewMark> marks_;
  int current_ = -1;
  int checked_ = 0;
  int lastChanged_ = 0;
  std::u16string lastBase_;
  std::vector<Step> undo_;
  std::vector<Step> redo_;
  // Whether the marks still sit where the pass's state puts them.
  bool inStep_ = false;
  std::string lastError_;
};

// Whether `reading` may stand between the brackets.
bool IsChoosableReading(std::u16string_view reading);

}  // namespace kanasoe
