// Writing the neutral document form as RTF that Word, WordPad and LibreOffice
// open with the same text, fonts and colours. The output is plain ASCII:
// every other character is a \uN escape followed by its Shift_JIS bytes (or
// "?") for readers that do not know \u.
#pragma once

#include <memory>
#include <string>
#include <vector>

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

namespace detail { class Writer; }

// The same bytes as WriteRtf, made part by part for texts too long to hold as
// a Document: Header() + BodyStart() + for each paragraph Runs(…)… and
// EndParagraph() + End(). The tables hold what was declared and used so far,
// in that order, so the header is either taken after declaring every format
// up front (and written first), or taken last and put before the body.
class RtfStream {
 public:
  explicit RtfStream(const WriteOptions& options = {});
  ~RtfStream();
  RtfStream(const RtfStream&) = delete;
  RtfStream& operator=(const RtfStream&) = delete;

  void Declare(const CharFormat& format);
  std::string Header();
  std::string BodyStart();
  std::string Runs(const std::vector<Run>& runs);  // more of the current paragraph
  std::string EndParagraph();
  std::string End();

 private:
  WriteOptions options_;
  std::unique_ptr<detail::Writer> writer_;
};

}  // namespace kanasoe::rtf
