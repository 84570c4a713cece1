/*
 * Keeps a caller's list of lines, and a list of failed line numbers, current by splicing in one
 * edit at a time. Replace and FindFailures start each list from the whole text; Apply and
 * FollowFailures then work only while that list's in-step flag holds, and their false sends the
 * caller back to the whole text.
 */
#include "documents/edit_tracker.h"

#include "engine/failed_lines.h"

namespace kanasoe {

bool EditTracker::Apply(Lines& lines, const LineEdit& edit, bool lastBlockEmpty, int lineCount) {
  const int before = LinesAsBlocks(lines);
  if (!linesInStep_ || edit.removed < 0 || edit.first < 0 || edit.first + edit.removed > before)
    return false;
  for (const auto& line : edit.added)
    if (line.find_first_of(u"\r\n") != std::u16string::npos) return false;
  // The edit counts the empty last block that was dropped: "a" and a break are kept as one line,
  // yet typing in the second block arrives as first 1, removed 1.
  if (lastLineDropped_) lines.emplace_back();
  ReplaceLines(lines, size_t(edit.first), size_t(edit.removed), edit.added);
  if (lastBlockEmpty && !lines.empty()) lines.pop_back();
  lastLineDropped_ = lastBlockEmpty;
  return int(lines.size()) == lineCount;
}

void EditTracker::Replace(Lines& lines, Lines text, bool lastBlockEmpty, int lineCount) {
  lines = std::move(text);
  lastLineDropped_ = lastBlockEmpty;
  linesInStep_ = int(lines.size()) == lineCount;
}

void EditTracker::NoFailures() {
  failed_.clear();
  failedInStep_ = true;
}

const std::vector<int>& EditTracker::FindFailures(std::u16string_view text,
                                                  std::u16string_view brackets) {
  failed_ = FindFailedLinesInText(text, brackets);
  failedInStep_ = true;
  return failed_;
}

bool EditTracker::FollowFailures(const std::optional<LineEdit>& edit, int lineCount,
                                 std::u16string_view brackets) {
  if (!edit || !failedInStep_) return false;
  UpdateFailedLines(failed_, edit->first, edit->removed, edit->added, brackets);
  // Lines past the text's end (an empty last block) hold no failure.
  while (!failed_.empty() && failed_.back() >= lineCount) failed_.pop_back();
  return true;
}

}  // namespace kanasoe
