#include "base/utf.h"
#include "ruby/ruby_stream.h"
#include "ruby/ruby_writers.h"

namespace kanasoe::ruby {

namespace {

constexpr char16_t kBar = u'｜', kOpen = u'《', kClose = u'》';

// Text whose every 《 opens no reading.
void AppendText(std::u16string& out, std::u16string_view text) {
  for (char16_t c : text) {
    if (c == kOpen) out += kBar;
    out += c;
  }
}

void AppendPlain(RubyLine& line, std::u16string_view text) {
  if (text.empty()) return;
  if (line.empty() || line.back().IsRuby()) line.push_back({});
  line.back().Base.append(text);
}

}  // namespace

std::u16string NovelLine(const RubyLine& line) {
  std::u16string out;
  for (const Segment& segment : line) {
    if (!segment.IsRuby()) {
      AppendText(out, segment.Base);
      continue;
    }
    out += kBar;
    AppendText(out, segment.Base);
    out += kOpen;
    out += segment.Reading;
    out += kClose;
  }
  return out;
}

RubyLine LineFromNovel(std::u16string_view text) {
  RubyLine line;
  size_t done = 0;  // read up to here
  for (size_t at = 0; at < text.size();) {
    if (text[at] != kBar) {
      ++at;
      continue;
    }
    if (at + 1 < text.size() && text[at + 1] == kOpen) {  // ｜《: a 《 of the text
      AppendPlain(line, text.substr(done, at - done));
      AppendPlain(line, text.substr(at + 1, 1));
      done = at = at + 2;
      continue;
    }
    const size_t open = text.find_first_of(u"｜《", at + 1);
    const size_t close = open == std::u16string_view::npos ? open : text.find(kClose, open + 1);
    if (open == std::u16string_view::npos || text[open] != kOpen || open == at + 1 ||
        close == std::u16string_view::npos || close == open + 1) {
      ++at;  // a ｜ of the text
      continue;
    }
    AppendPlain(line, text.substr(done, at - done));
    line.push_back({std::u16string(text.substr(at + 1, open - at - 1)),
                    std::u16string(text.substr(open + 1, close - open - 1))});
    done = at = close + 1;
  }
  AppendPlain(line, text.substr(done));
  return line;
}

std::string NovelText(const RubyText& text, std::u16string_view lineBreak) {
  RubyStreamOptions options;
  options.LineBreak = Utf16ToUtf8(lineBreak);
  return WriteRubyText(text, RubyFormat::Novel, std::move(options));
}

}  // namespace kanasoe::ruby
