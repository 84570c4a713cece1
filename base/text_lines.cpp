#include "base/text_lines.h"

namespace kanasoe {

Lines SplitLines(std::u16string_view text) {
  Lines lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.emplace_back(text.substr(start, i - start));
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

}  // namespace kanasoe
