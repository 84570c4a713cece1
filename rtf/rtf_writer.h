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

// The text of the program's editor as files are saved: its font at 16
// pixels (12 points), black, as a pass writes it.
inline CharFormat EditorTextFormat() {
  CharFormat format;
  format.fontFamily = WriteOptions{}.defaultFontFamily;
  format.pointSize = 12;
  format.color = Rgb{0, 0, 0};
  return format;
}

// Linear in the size of the document.
std::string WriteRtf(const Document& document, const WriteOptions& options = {});

}  // namespace kanasoe::rtf
