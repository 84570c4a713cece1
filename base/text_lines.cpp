/*
 * Turns text into lines and back, and swaps a run of lines for another. The breaks themselves are
 * not kept, so splitting and joining again leaves one kind of break throughout, also after a last
 * line that had none.
 */
#include "base/text_lines.h"

#include <algorithm>
#include <iterator>

namespace kanasoe {

Lines SplitLines(std::u16string_view text) {
  Lines lines;
  // Sized once: a text of millions of lines is not moved again and again.
  lines.reserve(std::size_t(std::count(text.begin(), text.end(), u'\n') +
                            std::count(text.begin(), text.end(), u'\r')) + 1);
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // Steps over the LF of a pair, which would otherwise add an empty line.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::u16string JoinLines(const Lines& lines, std::u16string_view lineBreak) {
  size_t size = 0;
  for (const auto& line : lines) size += line.size() + lineBreak.size();
  std::u16string text;
  text.reserve(size);
  for (const auto& line : lines) {
    text += line;
    text += lineBreak;
  }
  return text;
}

void ReplaceLines(Lines& lines, size_t first, size_t removed, Lines added) {
  // Clamped before `removed`, whose bound depends on it: with 3 lines, first 5 and removed 2
  // become 3 and 0, and `added` goes at the end.
  first = std::min(first, lines.size());
  removed = std::min(removed, lines.size() - first);
  const size_t common = std::min(removed, added.size());
  // Overwriting the shared part moves the tail at most once: 5 lines for 2 assigns 2 and inserts
  // 3.
  for (size_t i = 0; i < common; ++i) lines[first + i] = std::move(added[i]);
  if (removed > common) {
    lines.erase(lines.begin() + first + common, lines.begin() + first + removed);
  } else {
    lines.insert(lines.begin() + first + common, std::make_move_iterator(added.begin() + common),
                 std::make_move_iterator(added.end()));
  }
}

}  // namespace kanasoe
