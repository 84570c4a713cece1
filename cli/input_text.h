// The inputs of kanasoe-cli. One rule for every format: standard input is
// RTF when it starts with "{\rtf" (after an optional UTF-8 mark and white
// space), read whole as a document; anything else is UTF-8 text, read line
// by line. A file is read whole as the window opens documents (detected
// encoding, RTF as its text), up to kMaxDocumentBytes.
#pragma once

#include <istream>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace kanasoe::cli {

// The opening bytes of `in`, read until they show whether it is RTF.
struct InputStart {
  std::string Bytes;
  bool IsRtf = false;
};
InputStart PeekInput(std::istream& in);

// The rest of an RTF standard input after its opening, decoded as a
// document; nothing, with `error` naming it, when it is too long or cannot
// be read.
std::optional<std::u16string> RtfInputText(std::string start, std::istream& rest,
                                           std::string& error);

// Standard input read whole, for outputs that need the whole text: RTF as a
// document, anything else as UTF-8 text (its mark dropped). Nothing, with
// `error` naming it, when it is too long, cannot be read or is not UTF-8.
std::optional<std::u16string> StandardInputText(std::istream& in, std::string& error);

// A stream that gives `start` and then what `rest` holds.
class ContinuedInput : public std::streambuf {
 public:
  ContinuedInput(std::string start, std::streambuf* rest);

 protected:
  int_type underflow() override;

 private:
  std::string start_;
  std::streambuf* rest_;
  char buffer_[65536];
};

// The text of one file read whole (not "-"): nothing, with `error` naming
// the input, when it cannot be read or is larger than kMaxDocumentBytes.
std::optional<std::u16string> InputText(const std::string& file, std::string& error);

}  // namespace kanasoe::cli
