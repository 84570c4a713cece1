// UTF-8 lines of a stream as a pass takes them, read a few ahead of the one
// in hand where reading ahead cannot keep a person waiting (a regular file),
// so that the reading service can start on them on another processor.
// Each line keeps its own line break (CR LF, CR or LF); a final line break
// starts no further line. A UTF-8 byte-order mark at the start is dropped.
#pragma once

#include <cstddef>
#include <deque>
#include <istream>
#include <optional>
#include <string>

#include "documents/pass_driver.h"

namespace kanasoe::cli {

class StreamLines : public PassInput {
 public:
  // `name` names the input in errors; `expectedUnits`, when known, is
  // handed on to the service.
  StreamLines(std::istream& in, std::string name, bool readAhead,
              std::optional<std::size_t> expectedUnits = std::nullopt);
  // Gives the stream back with its exception mask, its state cleared.
  ~StreamLines() override;
  StreamLines(const StreamLines&) = delete;
  StreamLines& operator=(const StreamLines&) = delete;

  // Fails on bad UTF-8 (naming its byte offset) and on a read error.
  // Running out of memory is not a read error: std::bad_alloc goes through.
  bool Next(std::u16string& line, std::string_view& lineBreak) override;
  std::optional<std::u16string_view> Ahead(std::size_t k) override;
  std::optional<std::size_t> ExpectedUnits() const override { return expectedUnits_; }
  bool InPieces() const override { return true; }

 private:
  struct Line {
    std::string Bytes;
    std::string_view Break;
    std::size_t Offset;                  // of Bytes in the input
    std::optional<std::u16string> Text;  // decoded, once it was wanted
    bool Bad = false;                    // not UTF-8 …
    std::size_t BadAt = 0;               // … from this byte of Bytes on
  };
  // Reads the next LF-ended chunk of the input and queues its lines (split
  // at CR); false at the end of the input or when it failed.
  bool ReadChunk();
  // Decodes `line` once; false when it is not UTF-8.
  static bool Decode(Line& line);

  // Lines and bytes read ahead at most.
  static constexpr std::size_t kLines = 32;
  static constexpr std::size_t kBytes = 64 * 1024;

  std::istream& in_;
  const std::string name_;
  const std::ios::iostate savedMask_;
  const bool readAhead_;
  const std::optional<std::size_t> expectedUnits_;
  std::deque<Line> ahead_;
  std::size_t aheadBytes_ = 0;
  std::size_t offset_ = 0;  // of the next chunk in the input
  bool ended_ = false, failed_ = false, first_ = true;
};

}  // namespace kanasoe::cli
