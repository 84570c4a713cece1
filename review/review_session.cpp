/*
 * Builds the list of doubtful runs from the document's annotation and keeps it usable while the
 * user moves, edits and registers words. Load computes each mark's places in the joined text and
 * leaves the marks in text order, which the binary searches of Next, Previous, MarkAt and
 * JumpToLine depend on. Edited moves or drops marks and takes the session out of step with the
 * pass; only another Load brings it back in step. Marks that go through Edited or ClearAll add to
 * the checked count, while Drop itself only keeps the current index right.
 */
#include "review/review_session.h"

#include <algorithm>

#include "engine/annotation_styles.h"
#include "engine/reading_resolution.h"

namespace kanasoe {

bool IsChoosableReading(std::u16string_view reading) {
  if (reading.empty()) return false;
  for (char16_t c : reading) {
    // A line break would split the annotation over two lines and upset the line starts the places
    // are counted from.
    if (c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029') return false;
    // Any bracket of the table would cut the annotation short when read back.
    for (const auto& style : kBracketStyles)
      if (c == style.Pair[0] || c == style.Pair[1]) return false;
  }
  // kFailedReading is refused as well, so a chosen reading cannot be equal to it.
  return reading != kFailedReading;
}

std::vector<int> ReviewSession::MarkedLines() const {
  std::vector<int> lines;
  // Marks are in text order, so comparing with the last line added is enough to list each line
  // once.
  for (const ReviewMark& mark : marks_)
    if (lines.empty() || lines.back() != mark.Line) lines.push_back(mark.Line);
  return lines;
}

// Clears the marks, counts and steps before looking at the document, so a text that is not
// annotated leaves an empty session that is out of step.
ReviewStatus ReviewSession::Load() {
  marks_.clear();
  current_ = -1;
  inStep_ = false;
  checked_ = 0;
  lastChanged_ = 0;
  lastBase_.clear();
  undo_.clear();
  redo_.clear();
  if (!doc_.IsAnnotated()) return ReviewStatus::NotAnnotated;
  const AnnotationState& state = doc_.Annotation();
  int lineStart = 0;
  for (size_t i = 0; i < state.AfterRubiSL.size(); ++i) {
    const std::u16string& text = state.AfterRubiSL[i];
    const std::span<const RunRecord> runs = state.Runs(i);
    for (size_t k = 0; k < runs.size(); ++k) {
      const RunRecord& run = runs[k];
      // Counted before the filter below, because a checked run need not be uncertain any more.
      // This is how the count survives a new Load.
      if (run.Checked) ++checked_;
      const int at = run.RubiPos;
      const std::u16string& annotation = run.Rubi;
      // Skips runs that are certain or failed, and annotations that lack room for two brackets or
      // do not fit in the line.
      if (!run.Uncertain || run.Failed() || at < 0 || annotation.size() < 2 ||
          size_t(at) + annotation.size() > text.size())
        continue;
      ReviewMark mark;
      // Both lines start equal. Edited later moves Line, while PassLine keeps pointing into the
      // pass's state.
      mark.Line = mark.PassLine = int(i);
      mark.Run = k;
      mark.ReadingStart = lineStart + at;
      mark.End = mark.ReadingStart + int(annotation.size());
      // The base cannot reach back past the start of its line.
      const int baseLength = std::clamp(run.Length, 0, at);
      mark.BaseStart = mark.ReadingStart - baseLength;
      const int markPos = run.KanjiMarkPos;
      // A kanji mark counts only when it stands before the annotation; otherwise the run starts at
      // its first kanji.
      mark.Start = markPos >= 0 && markPos < at ? lineStart + markPos : mark.BaseStart;
      mark.Base = text.substr(size_t(at - baseLength), size_t(baseLength));
      mark.Reading = run.Reading();
      if (size_t(run.End()) < text.size()) mark.Next = text[size_t(run.End())];
      marks_.push_back(std::move(mark));
    }
    lineStart += int(text.size()) + 1;
  }
  inStep_ = true;
  return ReviewStatus::Loaded;
}

ReviewStatus ReviewSession::Next(int place) {
  if (marks_.empty()) return ReviewStatus::NoMarks;
  // Finds the first Start greater than `place`. A mark starting exactly there is passed, so
  // calling again with the current mark's Start moves on.
  const auto it = std::upper_bound(marks_.begin(), marks_.end(), place,
                                   [](int p, const ReviewMark& m) { return p < m.Start; });
  if (it == marks_.end()) return ReviewStatus::AtLast;
  current_ = int(it - marks_.begin());
  return ReviewStatus::Moved;
}

ReviewStatus ReviewSession::Previous(int place) {
  if (marks_.empty()) return ReviewStatus::NoMarks;
  // The marks that start before `place`; the one the place is in is not "before" it.
  auto it = std::lower_bound(marks_.begin(), marks_.end(), place,
                             [](const ReviewMark& m, int p) { return m.Start < p; });
  // With marks at 0 to 8 and 17 to 25, place 20 lies in the second, so the first is chosen. Place
  // 25 is past its end, so the second is.
  if (it != marks_.begin() && std::prev(it)->End > place) --it;
  if (it == marks_.begin()) return ReviewStatus::AtFirst;
  current_ = int(it - marks_.begin()) - 1;
  return ReviewStatus::Moved;
}

int ReviewSession::MarkAt(int place) const {
  const auto it = std::upper_bound(marks_.begin(), marks_.end(), place,
                                   [](int p, const ReviewMark& m) { return p < m.Start; });
  if (it == marks_.begin()) return -1;
  const auto mark = std::prev(it);
  // End is exclusive: the place right after the closing bracket is outside the run.
  return place < mark->End ? int(mark - marks_.begin()) : -1;
}

int ReviewSession::JumpToLine(int line) {
  const auto it = std::lower_bound(marks_.begin(), marks_.end(), line,
                                   [](const ReviewMark& m, int l) { return m.Line < l; });
  // A line without a mark leaves the current mark as it was.
  if (it == marks_.end() || it->Line != line) return -1;
  current_ = int(it - marks_.begin());
  return current_;
}

std::vector<ReviewOption> ReviewSession::Options(int index) const {
  std::vector<ReviewOption> options;
  if (!Valid(index)) return options;
  const ReviewMark& mark = marks_[size_t(index)];
  const AnnotationState& state = doc_.Annotation();
  // Looked up by PassLine, as Line may have moved with edits.
  const std::span<const RunRecord> runs = state.Runs(size_t(mark.PassLine));
  if (mark.Run < runs.size()) {
    for (const ReadingAlternative& alternative : runs[mark.Run].Alternatives) {
      if (!IsChoosableReading(alternative.Reading)) continue;
      options.push_back({alternative.Reading, ReadingSourceNames(alternative.Sources),
                         alternative.Probability, alternative.Reading == mark.Reading});
    }
  }
  // A reading typed before is offered too, checked.
  if (std::none_of(options.begin(), options.end(), [](const ReviewOption& o) { return o.Current; }))
    options.insert(options.begin(), {mark.Reading, {}, 0, true});
  return options;
}

std::u16string ReviewSession::BaseOf(int index) const {
  return Valid(index) ? marks_[size_t(index)].Base : std::u16string();
}

void ReviewSession::Drop(int index) {
  // The index must be valid. Marks after it move down by one, and a current mark among them
  // follows.
  marks_.erase(marks_.begin() + index);
  if (current_ == index) current_ = -1;
  else if (current_ > index) --current_;
}

ReviewStatus ReviewSession::Register(int index, std::u16string_view reading,
                                     DictionaryEditorSession& dictionary,
                                     const std::filesystem::path& file,
                                     const DictionaryEditorSession::Saver& save) {
  if (!Valid(index)) return ReviewStatus::NoSuchMark;
  if (!IsChoosableReading(reading)) return ReviewStatus::InvalidReading;
  const std::u16string word = marks_[size_t(index)].Base;
  std::u16string form = word;
  form += u'<';
  form += reading;
  form += u'>';
  const EditorStatus loaded = dictionary.Load(file);
  // Only a failed read stops here; any other status goes on to the registration.
  if (loaded == EditorStatus::ReadFailed) {
    lastError_ = dictionary.LastError();
    return ReviewStatus::DictionaryFailed;
  }
  switch (dictionary.Register(word, form)) {
    case EditorStatus::Added:
      break;
    case EditorStatus::AlreadyRegistered:
      return ReviewStatus::AlreadyRegistered;
    // An entry with another form is reported and nothing is saved.
    case EditorStatus::ChangeNeedsConfirmation:
      return ReviewStatus::RegisteredOtherwise;
    default:
      return ReviewStatus::Refused;
  }
  if (dictionary.SaveIfChanged(save) == EditorStatus::SaveFailed) {
    lastError_ = dictionary.LastError();
    return ReviewStatus::DictionaryFailed;
  }
  return ReviewStatus::Registered;
}

ReviewStatus ReviewSession::ClearAll() {
  doc_.ClearUncertain();
  // Adds the marks still left; those settled earlier are already counted.
  checked_ += int(marks_.size());
  marks_.clear();
  current_ = -1;
  return ReviewStatus::AllChecked;
}

ReviewStatus ReviewSession::Edited(int place, int removed, int added, int lineDelta) {
  inStep_ = false;  // the pass's places no longer hold
  ReviewStatus status = ReviewStatus::Untouched;
  const int editEnd = place + removed;
  const int shift = added - removed;
  // Goes from the last mark, so a Drop does not disturb the indexes still to come.
  for (int i = int(marks_.size()) - 1; i >= 0; --i) {
    ReviewMark& mark = marks_[size_t(i)];
    // Typing right after a run's closing bracket, or right before it, leaves it alone.
    if (mark.End <= place) continue;
    // Two units typed at 17 move a mark at 17 to 25 on to 19 to 27; typed at 20, they fall inside
    // it and it is dropped.
    if (mark.Start >= editEnd) {
      mark.Start += shift;
      mark.BaseStart += shift;
      mark.ReadingStart += shift;
      mark.End += shift;
      mark.Line += lineDelta;
      // Set only while nothing else was reported, so a dropped mark outranks moved ones.
      if (status == ReviewStatus::Untouched && (shift != 0 || lineDelta != 0))
        status = ReviewStatus::MarksMoved;
      continue;
    }
    Drop(i);
    ++checked_;  // mended by hand
    status = ReviewStatus::MarkDropped;
  }
  return status;
}

}  // namespace kanasoe
