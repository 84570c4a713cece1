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

bool StreamLines::Next(std::string& line, bool& hadLf) {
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
  aheadBytes_ -= line.size();
  ahead_.pop_front();
  if (offered_ > 0) --offered_;
  return true;
}

void StreamLines::Foresee(IFELanguage& service) {
  for (; offered_ < ahead_.size(); ++offered_) {
    std::string_view bytes = ahead_[offered_].Bytes;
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
