/*
 * Turns ruby text into the bytes of a file by handing it to the writer for the chosen format;
 * novel text gets CRLF breaks.
 */
#include "ruby/ruby_writers.h"

#include "rtf/rtf_writer.h"

namespace kanasoe::ruby {

std::string RubyFileBytes(const RubyText& text, RubyFormat format, std::u16string_view title) {
  switch (format) {
    case RubyFormat::RubyRtf:
      return RubyRtf(text, rtf::EditorTextFormat());
    case RubyFormat::Html:
      return HtmlPage(text, title);
    case RubyFormat::Novel:
      break;
  }
  return NovelText(text, u"\r\n");
}

}  // namespace kanasoe::ruby
