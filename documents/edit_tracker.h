// Follows typing in a long text: the lines the next pass starts from and the
// list of lines holding a failure are updated from the lines an edit touched
// instead of being rebuilt from the whole text on every key.
//
//   EditTracker tracker;
//   tracker.Replace(lines, SplitLines(text), /*lastBlockEmpty=*/false, count);
//   LineEdit edit{2, 1, {u"新しい行"}};
//   if (!tracker.Apply(lines, edit, false, count)) /* take the whole text again */;
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/text_lines.h"

namespace kanasoe {

// One edit as whole lines: from line `first`, `removed` lines gave way to
// `added`.
struct LineEdit {
  int first = 0;
  int removed = 0;
  Lines added;
};

class EditTracker {
 public:
  // Whether the followed lines are the editor's lines, so that an edit can
  // be applied to them.
  bool LinesInStep() const { return linesInStep_; }
  // The editor's lines as an edit counts them: an empty last block counts.
  int LinesAsBlocks(const Lines& lines) const { return int(lines.size()) + (lastLineDropped_ ? 1 : 0); }

  // The editor was rewritten whole (a pass, a load): the next edit starts
  // from the whole text again.
  void Rewritten() { linesInStep_ = failedInStep_ = false; }

  // Applies `edit` to `lines`. `lastBlockEmpty`: the editor now ends in an
  // empty block, which is no line; `lineCount`: the editor's lines now.
  // False when the edit does not fit the lines or leaves them out of step:
  // the caller then gives the whole text to Replace.
  bool Apply(Lines& lines, const LineEdit& edit, bool lastBlockEmpty, int lineCount);
  // Takes the editor's whole text.
  void Replace(Lines& lines, Lines text, bool lastBlockEmpty, int lineCount);

  // The failed lines (0-based), as last found or followed.
  const std::vector<int>& FailedLines() const { return failed_; }
  // A pass without failures: nothing is listed, and edits are followed.
  void NoFailures();
  // Finds the failed lines of the whole text, its lines joined by LF.
  const std::vector<int>& FindFailures(std::u16string_view text, std::u16string_view brackets);
  // Follows `edit` (nothing: an edit that could not be followed) in the
  // failed lines; false when the whole text must be searched again.
  bool FollowFailures(const std::optional<LineEdit>& edit, int lineCount,
                      std::u16string_view brackets);

 private:
  bool linesInStep_ = false;      // the lines are the editor's
  bool lastLineDropped_ = false;  // the editor ends in an empty block, not a line
  bool failedInStep_ = false;     // failed_ holds the editor's failed lines
  std::vector<int> failed_;
};

}  // namespace kanasoe
