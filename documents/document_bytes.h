// Documents as bytes on disk: what loading makes of a file's bytes (text in
// its detected encoding, or RTF whatever the detector said), and the bytes a
// plain-text document is saved as.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rtf/rtf_document.h"
#include "base/text_lines.h"

namespace kanasoe {

// The most a document's file may hold: 256 MiB. A longer file (or a device
// that never ends) is refused rather than read until memory runs out.
inline constexpr std::size_t kMaxDocumentBytes = std::size_t{256} << 20;

// The most a document opened in the window may hold: 64 MiB. The editor, the
// pass's record and the text before the pass take some 30 bytes of memory
// for every byte of a file (a 191 MiB file took 6.45 GB), so a larger file is
// refused before any work starts; kanasoe-cli streams such files.
inline constexpr std::size_t kMaxWindowDocumentBytes = std::size_t{64} << 20;

// The detector looks at this many bytes from the start of a file.
inline constexpr int32_t kDetectionSampleBytes = 1024;

// A text of this many bytes or more, counted in UTF-16 with CR LF after
// every line, is shown with both scroll bars and without word wrap.
inline constexpr std::size_t kLongTextBytes = 50000;

struct DecodedDocument {
  bool IsRtf = false;
  std::u16string Text;  // the decoded text when not RTF, without a leading U+FEFF
  rtf::Document Rich;   // the content when RTF
  // The name of the codec chosen for the file, for the encoding label; RTF
  // files get one too. Nothing when the bytes could not be decoded.
  std::optional<std::u16string> EncodingName;
};

// Never throws. RTF is recognised by its content ("{\rtf"), whatever code the
// detector returned; anything else is decoded with the codec for the code
// DetectFileEncoding gives (the detector on the first kDetectionSampleBytes
// bytes, corrected for UTF-8 throughout and for UTF-16/32 without a mark).
DecodedDocument DecodeDocument(std::string_view bytes);

// The text of a decoded document: RTF paragraphs joined by LF. A phonetic
// guide's base comes with its reading, in the brackets `RubiChar` when given
// (漢字<かんじ>), else as ｜漢字《かんじ》; the pass keeps it either way.
std::u16string DocumentText(const DecodedDocument& document, std::u16string_view RubiChar = {});

// Every run with a reading made plain text as DocumentText writes it, each
// keeping its format: what the editor shows.
void PutRubyInBrackets(rtf::Document& document, std::u16string_view RubiChar);

// "エンコードの種類:" followed directly by the codec's name.
std::u16string EncodingLabel(std::u16string_view encodingName);

// Bytes of `lines` in UTF-16 with CR LF after each line.
std::size_t TextBytesWithCrLf(const Lines& lines);
bool IsLongText(std::size_t bytesWithCrLf);

// A plain-text file: FF FE, then the text in UTF-16 little-endian with every
// line break (LF, CR LF, CR, U+2028, U+2029) written as CR LF.
std::string PlainTextFileBytes(std::u16string_view text);

}  // namespace kanasoe
