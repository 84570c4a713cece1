// Splitting text into lines at CR LF, CR or LF, and joining lines back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kanasoe {

using Lines = std::vector<std::u16string>;

// Splits at CR LF, CR or LF. A final line break does not start another line,
// so "a\r\n" is one line and the empty text has no lines.
Lines SplitLines(std::u16string_view text);

// Puts `added` in place of lines [first, first + removed).
void ReplaceLines(Lines& lines, size_t first, size_t removed, Lines added);

// Every line followed by `lineBreak` (CR LF by default).
std::u16string JoinLines(const Lines& lines, std::u16string_view lineBreak = u"\r\n");

}  // namespace kanasoe
