#include "cli/stream_lines.h"

#include <string_view>

#include "base/utf.h"

namespace kanasoe::cli {

StreamLines::StreamLines(std::istream& in, std::string name, bool readAhead,
                         std::optional<std::size_t> expectedUnits)
    : in_(in),
      name_(std::move(name)),
      savedMask_(in.exceptions()),
      readAhead_(readAhead),
      expectedUnits_(expectedUnits) {
  // Memory running out inside getline must not pass for the end of the input.
  in.exceptions(std::ios::badbit);
}

StreamLines::~StreamLines() {
  in_.clear();
  try {
    in_.exceptions(savedMask_);
  } catch (const std::ios_base::failure&) {
    // The mask is back; the state it objects to stays for the caller to see.
  }
}

bool StreamLines::ReadChunk() {
  if (ended_) return false;
  std::string chunk;
  try {
    if (!std::getline(in_, chunk, '\n')) {
      ended_ = true;
      return false;
    }
  } catch (const std::ios_base::failure&) {
    ended_ = failed_ = true;
    return false;
  }
  const bool hadLf = !in_.eof();
  std::size_t offset = offset_;
  offset_ += chunk.size() + (hadLf ? 1 : 0);
  if (first_ && chunk.starts_with("\xEF\xBB\xBF")) {
    chunk.erase(0, 3);
    offset += 3;
  }
  first_ = false;
  // A lone CR also ends a line; CR LF ends one line.
  std::string_view rest = chunk;
  while (true) {
    const std::size_t cr = rest.find('\r');
    Line line{std::string(rest.substr(0, cr)), "", offset, std::nullopt};
    aheadBytes_ += line.Bytes.size();
    if (cr == std::string_view::npos) {
      line.Break = hadLf ? "\n" : "";
      ahead_.push_back(std::move(line));
      break;
    }
    const bool crlf = hadLf && cr + 1 == rest.size();
    line.Break = crlf ? "\r\n" : "\r";
    ahead_.push_back(std::move(line));
    offset += cr + 1;
    rest.remove_prefix(cr + 1);
    if (crlf || (rest.empty() && !hadLf)) break;  // no line after a final break
  }
  return true;
}

bool StreamLines::Decode(Line& line) {
  if (!line.Text && !line.Bad) {
    line.Text = Utf8ToUtf16(line.Bytes, &line.BadAt);
    line.Bad = !line.Text;
  }
  return !line.Bad;
}

bool StreamLines::Next(std::u16string& text, std::string_view& lineBreak) {
  // The line in hand first, then as many after it as may be read ahead.
  if (ahead_.empty()) ReadChunk();
  while (readAhead_ && ahead_.size() <= kLines && aheadBytes_ < kBytes && ReadChunk()) {
  }
  if (ahead_.empty()) {
    if (failed_) error_ = name_ + ": read error";
    return false;
  }
  Line& line = ahead_.front();
  if (!Decode(line)) {
    error_ = name_ + ": invalid UTF-8 at byte offset " + std::to_string(line.Offset + line.BadAt);
    ahead_.clear();
    ended_ = true;
    return false;
  }
  text = std::move(*line.Text);
  lineBreak = line.Break;
  aheadBytes_ -= line.Bytes.size();
  ahead_.pop_front();
  return true;
}

std::optional<std::u16string_view> StreamLines::Ahead(std::size_t k) {
  if (k >= ahead_.size()) return std::nullopt;
  Line& line = ahead_[k];
  if (!Decode(line)) return std::u16string_view();  // never read: nothing to offer
  return std::u16string_view(*line.Text);
}

}  // namespace kanasoe::cli
