#include "documents/document_bytes.h"

#include <exception>
#include <memory>
#include <span>

#include "encoding/encode_detect.h"
#include "encoding/encoding_from_code.h"
#include "rtf/rtf_reader.h"

namespace kanasoe {

DecodedDocument DecodeDocument(std::string_view bytes) {
  DecodedDocument document;
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()),
                                      bytes.size());
  try {
    const std::unique_ptr<TEncoding> codec = EncodingFromCode(DetectEncoding(data, kDetectionSampleBytes));
    if (rtf::LooksLikeRtf(bytes)) {
      document.IsRtf = true;
      document.Rich = rtf::ReadRtf(bytes);
    } else {
      document.Text = codec->GetString(data);
      if (!document.Text.empty() && document.Text.front() == u'\uFEFF') document.Text.erase(0, 1);
    }
    document.EncodingName = codec->Clone()->EncodingName();
  } catch (const std::exception&) {
    // Content that cannot be decoded leaves whatever was read; the label keeps its text.
  }
  return document;
}

std::u16string DocumentText(const DecodedDocument& document) {
  return document.IsRtf ? rtf::PlainText(document.Rich, u"\n") : document.Text;
}

std::u16string EncodingLabel(std::u16string_view encodingName) {
  return u"エンコードの種類:" + std::u16string(encodingName);
}

std::size_t TextBytesWithCrLf(const Lines& lines) {
  std::size_t units = 0;
  for (const auto& line : lines) units += line.size() + 2;
  return units * 2;
}

bool IsLongText(std::size_t bytesWithCrLf) { return bytesWithCrLf >= kLongTextBytes; }

std::string PlainTextFileBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(2 + text.size() * 2 + text.size() / 16);
  bytes += "\xFF\xFE";
  auto put = [&bytes](char16_t unit) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\r' || unit == u'\n' || unit == u'\u2028' || unit == u'\u2029') {
      if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      put(u'\r');
      put(u'\n');
    } else {
      put(unit);
    }
  }
  return bytes;
}

}  // namespace kanasoe
