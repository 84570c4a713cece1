#include "ruby/ruby_writers.h"

namespace kanasoe::ruby {

std::string RubyFileBytes(const RubyText& text, RubyFormat format, std::u16string_view title) {
  switch (format) {
    case RubyFormat::RubyRtf: {
      rtf::CharFormat editorFont;
      editorFont.fontFamily = u"ＭＳ ゴシック";  // 16 pixels = 12 points, black
      editorFont.pointSize = 12;
      editorFont.color = rtf::Rgb{0, 0, 0};
      return RubyRtf(text, editorFont);
    }
    case RubyFormat::Html:
      return HtmlPage(text, title);
    case RubyFormat::Novel:
      break;
  }
  return NovelText(text, u"\r\n");
}

}  // namespace kanasoe::ruby
