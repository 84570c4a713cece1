// Windows code pages as RTF names them (\ansicpg, \cpg, \fcharset), decoded
// through ICU converters.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

struct UConverter;

namespace kanasoe::rtf {

// The code page of an \fcharset value; 0 when the charset means "whatever
// the document's \ansicpg says" (DEFAULT_CHARSET and unknown values).
int CodePageFromCharset(int charset);

// True for a byte that starts a two-byte character in a double-byte code
// page (932, 936, 949, 950 and the Mac CJK pages); the reader needs it to
// keep raw trail bytes such as '}' or '\' out of the RTF syntax.
bool IsLeadByte(int codePage, unsigned char byte);

// Decodes bytes of any code page, one ICU converter per code page, opened on
// first use. Unknown code pages decode as windows-1252.
class ByteDecoder {
 public:
  ByteDecoder();
  ~ByteDecoder();
  ByteDecoder(const ByteDecoder&) = delete;
  ByteDecoder& operator=(const ByteDecoder&) = delete;

  // Appends the decoded text; malformed or truncated sequences become U+FFFD.
  void Decode(int codePage, std::string_view bytes, std::u16string& out);

 private:
  UConverter* ConverterFor(int codePage);
  struct Close {
    void operator()(UConverter* converter) const;
  };
  std::map<int, std::unique_ptr<UConverter, Close>> converters_;
};

// The ICU converter name used for a Windows code page (exposed for tests).
const char* IcuNameForCodePage(int codePage);

}  // namespace kanasoe::rtf
