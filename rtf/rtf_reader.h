// Reading RTF as Word, WordPad, TextEdit and LibreOffice write it into the
// neutral document form: text, paragraphs, line breaks, tabs, fonts, sizes,
// bold, italic, underline and text colours. Everything else (pictures,
// tables' layout, headers, notes, field codes) is left out.
//
// Errors: none are raised for hostile input: what cannot be read is left
// out. Only allocation failure throws.
#pragma once

#include <string_view>

#include "rtf/rtf_document.h"

namespace kanasoe::rtf {

// True when the bytes start with "{\rtf", after optional whitespace or a
// UTF-8 byte-order mark.
bool LooksLikeRtf(std::string_view bytes);

// Never fails: malformed, truncated or hostile input gives whatever text could
// be read. Group nesting deeper than kMaxGroupDepth is flattened, so memory
// and time stay linear in the input.
Document ReadRtf(std::string_view bytes);

inline constexpr std::size_t kMaxGroupDepth = 1000;

}  // namespace kanasoe::rtf
