#include <optional>

#include "base/utf.h"
#include "engine/aozora_notes.h"
#include "ruby/ruby_stream.h"
#include "ruby/ruby_writers.h"

namespace kanasoe::ruby {

namespace {

constexpr char16_t kBar = u'｜', kOpen = u'《', kClose = u'》';

// Text whose every 《 opens no reading; editor's notes ［＃…］ stay as written.
void AppendText(std::u16string& out, std::u16string_view text) {
  const AozoraNotes notes = MayHoldNotes(text) ? FindAozoraNotes(text) : AozoraNotes{};
  size_t note = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (note < notes.size() && notes[note].Start == i) {
      out.append(text.substr(i, notes[note].Length));
      i = notes[note++].End() - 1;
      continue;
    }
    if (text[i] == kOpen) out += kBar;
    out += text[i];
  }
}

// A reading whose ｜, 《 and 》 are written ｜｜, ｜《 and ｜》, so that none of
// them ends it or starts another.
void AppendReading(std::u16string& out, std::u16string_view reading) {
  for (char16_t c : reading) {
    if (c == kBar || c == kOpen || c == kClose) out += kBar;
    out += c;
  }
}

// The reading that starts at `at` read back up to its closing 》 (where it
// ends goes to `close`); nothing when it is not closed.
std::optional<std::u16string> ReadingAt(std::u16string_view text, size_t at, size_t& close) {
  std::u16string reading;
  for (size_t i = at; i < text.size(); ++i) {
    if (text[i] == kClose) {
      close = i;
      return reading;
    }
    const bool escaped = text[i] == kBar && i + 1 < text.size() &&
                         (text[i + 1] == kBar || text[i + 1] == kOpen || text[i + 1] == kClose);
    if (escaped) ++i;
    reading += text[i];
  }
  return std::nullopt;
}

void AppendPlain(RubyLine& line, std::u16string_view text) {
  if (text.empty()) return;
  // Extends the last plain segment if there is one, so pieces added in turn don't become separate
  // segments.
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
    AppendReading(out, segment.Reading);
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
    size_t close = 0;
    std::optional<std::u16string> reading;
    if (open != std::u16string_view::npos && text[open] == kOpen && open > at + 1)
      reading = ReadingAt(text, open + 1, close);
    if (!reading || reading->empty()) {
      ++at;  // a ｜ of the text
      continue;
    }
    AppendPlain(line, text.substr(done, at - done));
    line.push_back({std::u16string(text.substr(at + 1, open - at - 1)), std::move(*reading)});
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
