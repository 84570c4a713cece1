// The lines of a stream, read a few ahead of the one in hand where reading
// ahead cannot keep a person waiting (a regular file), so that the reading
// service can start on them on another processor.
#pragma once

#include <cstddef>
#include <deque>
#include <istream>
#include <optional>
#include <string>

#include "engine/msime.h"

namespace kanasoe::cli {

class StreamLines {
 public:
  StreamLines(std::istream& in, bool readAhead) : in_(in), readAhead_(readAhead) {}

  // The next line without its LF into `line`, `hadLf` whether one ended it,
  // and into `text` the line decoded when it was offered to the service
  // (one without CR that decodes), else nothing; false at the end of the
  // stream. Throws as the stream throws.
  bool Next(std::string& line, bool& hadLf, std::optional<std::u16string>& text);

  // Offers the lines read ahead, not offered before, to `service` (as the
  // pass will hand them over: split at CR, in UTF-8 that decodes).
  void Foresee(IFELanguage& service);

 private:
  struct Line {
    std::string Bytes;
    bool HadLf;
    std::optional<std::u16string> Text;  // decoded when offered, kept for the pass
  };
  bool Read(Line& line);

  // Lines and bytes read ahead at most.
  static constexpr std::size_t kLines = 32;
  static constexpr std::size_t kBytes = 64 * 1024;

  std::istream& in_;
  const bool readAhead_;
  std::deque<Line> ahead_;
  std::size_t aheadBytes_ = 0;
  std::size_t offered_ = 0;  // of ahead_, from its front
  bool ended_ = false;
};

}  // namespace kanasoe::cli
