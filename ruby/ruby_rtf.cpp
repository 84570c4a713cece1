// Ruby as RTF: the RTF writer turns a run with a reading into Word's phonetic
// guide field, which Word and LibreOffice show as ruby.
#include "rtf/rtf_writer.h"
#include "ruby/ruby_writers.h"

namespace kanasoe::ruby {

std::string RubyRtf(const RubyText& text, const rtf::CharFormat& format) {
  rtf::Document document;
  document.paragraphs.reserve(text.size());
  for (const RubyLine& line : text) {
    rtf::Paragraph& paragraph = document.paragraphs.emplace_back();
    paragraph.runs.reserve(line.size());
    for (const Segment& segment : line)
      paragraph.runs.push_back(rtf::Run{segment.Base, format, segment.Reading});
  }
  return rtf::WriteRtf(document);
}

}  // namespace kanasoe::ruby
