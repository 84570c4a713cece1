// The list of lines that hold a failure mark ("?" between the brackets).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/text_lines.h"

namespace kanasoe {

inline constexpr char16_t kFailedLinesHeader[] = u"ルビを振れなかった行:";

// 0-based indexes of the lines holding open bracket, "?", close bracket.
std::vector<int> FindFailedLines(const Lines& lines, std::u16string_view RubiChar);
// The same for a text of lines joined by LF, without splitting it.
std::vector<int> FindFailedLinesInText(std::u16string_view text, std::u16string_view RubiChar);

// The failed lines after lines [first, first + removed) of the text were
// replaced by `added`: those before stay, those after move, the new ones are
// looked at. Work in proportion to the edit and the number of failed lines.
void UpdateFailedLines(std::vector<int>& failed, int first, int removed, const Lines& added,
                       std::u16string_view RubiChar);

// The header alone, or the header, CR LF and the 1-based numbers joined by ",".
std::u16string FailedLinesText(const std::vector<int>& failedLines);

}  // namespace kanasoe
