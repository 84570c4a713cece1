// Writing the neutral document form as RTF that Word, WordPad and LibreOffice
// open with the same text, fonts and colours. The output is plain ASCII:
// every other character is a \uN escape followed by its Shift_JIS bytes (or
// "?") for readers that do not know \u.
#pragma once

#include <string>

#include "rtf/rtf_document.h"

namespace kanasoe::rtf {

struct WriteOptions {
  // The font of runs that name none; Japanese, so the table marks it
  // \fcharset128.
  std::u16string defaultFontFamily = u"ＭＳ ゴシック";
};

// Linear in the size of the document.
std::string WriteRtf(const Document& document, const WriteOptions& options = {});

}  // namespace kanasoe::rtf
