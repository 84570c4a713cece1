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

// The header alone, or the header, CR LF and the 1-based numbers joined by ",".
std::u16string FailedLinesText(const std::vector<int>& failedLines);

}  // namespace kanasoe
