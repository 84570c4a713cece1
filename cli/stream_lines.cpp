#include "cli/stream_lines.h"

#include <string_view>

#include "base/utf.h"

namespace kanasoe::cli {

bool StreamLines::Read(Line& line) {
  if (ended_ || !std::getline(in_, line.Bytes, '\n')) {
    ended_ = true;
    return false;
  }
  line.HadLf = !in_.eof();
  return true;
}

bool StreamLines::Next(std::string& line, bool& hadLf, std::optional<std::u16string>& text) {
  // The line in hand first, then as many after it as may be read ahead.
  for (bool wanted = ahead_.empty();
       wanted || (readAhead_ && ahead_.size() <= kLines && aheadBytes_ < kBytes); wanted = false) {
    Line next;
    if (!Read(next)) break;
    aheadBytes_ += next.Bytes.size();
    ahead_.push_back(std::move(next));
  }
  if (ahead_.empty()) return false;
  line = std::move(ahead_.front().Bytes);
  hadLf = ahead_.front().HadLf;
  text = std::move(ahead_.front().Text);
  aheadBytes_ -= line.size();
  ahead_.pop_front();
  if (offered_ > 0) --offered_;
  return true;
}

void StreamLines::Foresee(IFELanguage& service) {
  for (; offered_ < ahead_.size(); ++offered_) {
    Line& line = ahead_[offered_];
    std::string_view bytes = line.Bytes;
    if (bytes.find('\r') == std::string_view::npos) {
      // Decoded once: the pass takes the text as it was offered.
      if (!line.Text) line.Text = Utf8ToUtf16(bytes);
      if (line.Text && !service.Foresee(*line.Text)) return;  // full: offered again next time
      continue;
    }
    while (true) {
      const size_t cr = bytes.find('\r');
      const auto text = Utf8ToUtf16(bytes.substr(0, cr));
      if (text && !service.Foresee(*text)) return;  // full: offered again next time
      if (cr == std::string_view::npos) break;
      bytes.remove_prefix(cr + 1);
    }
  }
}

}  // namespace kanasoe::cli
