#include "ruby/ruby_writers.h"

#include "ruby/ruby_stream.h"

namespace kanasoe::ruby {

std::string RubyFileBytes(const RubyText& text, RubyFormat format, std::u16string_view title) {
  RubyStreamOptions options;
  options.Title = title;
  options.LineBreak = "\r\n";  // a file's lines end alike
  return WriteRubyText(text, format, std::move(options));
}

}  // namespace kanasoe::ruby
