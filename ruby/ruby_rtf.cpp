// Ruby as RTF: the RTF writer turns a run with a reading into Word's phonetic
// guide field, which Word and LibreOffice show as ruby.
#include "rtf/rtf_writer.h"
#include "ruby/printed_notes.h"
#include "ruby/ruby_stream.h"
#include "ruby/ruby_writers.h"

namespace kanasoe::ruby {

std::vector<rtf::Run> RubyRuns(const RubyLine& notated, const rtf::CharFormat& format) {
  const RubyLine line = PrintedLine(notated);
  std::vector<rtf::Run> runs;
  runs.reserve(line.size());
  for (const Segment& segment : line) runs.push_back(rtf::Run{segment.Base, format, segment.Reading});
  return runs;
}

std::string RubyRtf(const RubyText& text, const rtf::CharFormat& format) {
  RubyStreamOptions options;
  options.Text = format;
  return WriteRubyText(text, RubyFormat::RubyRtf, std::move(options));
}

}  // namespace kanasoe::ruby
