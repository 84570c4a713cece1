#include "base/utf.h"
#include "ruby/ruby_writers.h"

namespace kanasoe::ruby {

std::u16string NovelLine(const RubyLine& line) {
  std::u16string out;
  for (const Segment& segment : line) {
    if (!segment.IsRuby()) {
      out += segment.Base;
      continue;
    }
    out += u'｜';
    out += segment.Base;
    out += u'《';
    out += segment.Reading;
    out += u'》';
  }
  return out;
}

std::string NovelText(const RubyText& text, std::u16string_view lineBreak) {
  std::string out;
  out.reserve(text.size() * 120);
  const std::string lineEnd = Utf16ToUtf8(lineBreak);
  for (const RubyLine& line : text) {
    out += Utf16ToUtf8(NovelLine(line));
    out += lineEnd;
  }
  return out;
}

}  // namespace kanasoe::ruby
