/*
 * Finds the lines that hold a failure mark, brings that list up to date after an edit and writes
 * it out as text. Both scans give ascending 0-based indexes with each line once, and
 * UpdateFailedLines relies on that order in the list it is given.
 */
#include "engine/failed_lines.h"

#include <algorithm>
#include <string>

namespace kanasoe {

std::vector<int> FindFailedLines(const Lines& lines, std::u16string_view RubiChar) {
  std::vector<int> failed;
  if (RubiChar.size() < 2) return failed;
  const std::u16string pattern{RubiChar[0], u'?', RubiChar[1]};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(pattern) != std::u16string::npos) failed.push_back(static_cast<int>(i));
  }
  return failed;
}

std::vector<int> FindFailedLinesInText(std::u16string_view text, std::u16string_view RubiChar) {
  std::vector<int> failed;
  if (RubiChar.size() < 2) return failed;
  const std::u16string pattern{RubiChar[0], u'?', RubiChar[1]};
  int line = 0;
  std::size_t counted = 0;  // line breaks are counted up to here
  for (std::size_t hit = text.find(pattern); hit != std::u16string_view::npos;
       hit = text.find(pattern, counted)) {
    line += int(std::count(text.begin() + std::ptrdiff_t(counted),
                           text.begin() + std::ptrdiff_t(hit), u'\n'));
    failed.push_back(line);
    // One entry a line: go on from the next line.
    counted = text.find(u'\n', hit);
    if (counted == std::u16string_view::npos) break;
  }
  return failed;
}

void UpdateFailedLines(std::vector<int>& failed, int first, int removed, const Lines& added,
                       std::u16string_view RubiChar) {
  // With failed {1, 4, 7}, first 3, removed 2 and three added lines whose second is marked, shift
  // is 1: 1 stays, 4 is dropped, 3 + 1 = 4 comes in and 7 becomes 8.
  const int shift = static_cast<int>(added.size()) - removed;
  std::vector<int> updated;
  updated.reserve(failed.size() + added.size());
  auto line = failed.begin();
  for (; line != failed.end() && *line < first; ++line) updated.push_back(*line);
  for (int i : FindFailedLines(added, RubiChar)) updated.push_back(first + i);
  for (; line != failed.end(); ++line)
    if (*line >= first + removed) updated.push_back(*line + shift);
  failed = std::move(updated);
}

std::u16string FailedLinesText(const std::vector<int>& failedLines) {
  std::u16string text = kFailedLinesHeader;
  if (failedLines.empty()) return text;
  text += u"\r\n";
  for (size_t k = 0; k < failedLines.size(); ++k) {
    if (k > 0) text += u',';
    for (char c : std::to_string(failedLines[k] + 1)) text += static_cast<char16_t>(c);
  }
  return text;
}

}  // namespace kanasoe
