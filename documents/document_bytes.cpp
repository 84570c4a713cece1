#include "documents/document_bytes.h"

#include <exception>
#include <memory>
#include <span>

#include "base/utf.h"
#include "encoding/code_pages.h"
#include "encoding/encode_detect.h"
#include "encoding/file_encoding.h"
#include "encoding/encoding_from_code.h"
#include "encoding/ucs4_encoding.h"
#include "engine/ruby_notation.h"
#include "rtf/rtf_reader.h"
#include "ruby/printed_notes.h"

namespace kanasoe {

namespace {

// UTF-32 as the codec reads it, except that a value that is no character
// (above U+10FFFF, a surrogate) becomes U+FFFD instead of failing the whole
// text, as the other codecs treat bytes they cannot read.
std::u16string DecodeUtf32Leniently(std::span<const uint8_t> data, bool bigEndian) {
  std::u16string text;
  text.reserve(data.size() / 4);
  // Only whole groups of four bytes are read; one to three bytes left at the end are dropped.
  for (std::size_t i = 0; i + 4 <= data.size(); i += 4) {
    const uint8_t* u = data.data() + i;
    const uint32_t value =
        bigEndian ? uint32_t{u[0]} << 24 | uint32_t{u[1]} << 16 | uint32_t{u[2]} << 8 | u[3]
                  : uint32_t{u[3]} << 24 | uint32_t{u[2]} << 16 | uint32_t{u[1]} << 8 | u[0];
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      text += u'\uFFFD';
    } else if (value <= 0xFFFF) {
      text += static_cast<char16_t>(value);
    } else {
      // Values above U+FFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives
      // 0xD83D and 0xDE00.
      text += static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
    }
  }
  return text;
}

std::u16string DecodeText(const TEncoding& codec, std::span<const uint8_t> data) {
  if (const auto* utf32 = dynamic_cast<const TUCS4Encoding*>(&codec))
    return DecodeUtf32Leniently(data, utf32->BigEndian());
  // Valid UTF-8 gives the codec's text by the hand-made decoder at a quarter
  // of the time (a novel is then read no slower than from a pipe); what is
  // not valid goes to the codec, which replaces what it cannot read.
  if (codec.CodePage() == kCodePageUTF8) {
    if (std::optional<std::u16string> text = Utf8ToUtf16(
            std::string_view(reinterpret_cast<const char*>(data.data()), data.size())))
      return std::move(*text);
  }
  return codec.GetString(data);
}

}  // namespace

DecodedDocument DecodeDocument(std::string_view bytes) {
  DecodedDocument document;
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()),
                                      bytes.size());
  try {
    // Detected for RTF too, because the encoding name below comes from this codec.
    const std::unique_ptr<TEncoding> codec = EncodingFromCode(DetectFileEncoding(data, kDetectionSampleBytes));
    if (rtf::LooksLikeRtf(bytes)) {
      document.IsRtf = true;
      document.Rich = rtf::ReadRtf(bytes);
    } else {
      document.Text = DecodeText(*codec, data);
      // A byte order mark that came through decoding is not part of the text and would shift
      // places in the first line.
      if (!document.Text.empty() && document.Text.front() == u'\uFEFF') document.Text.erase(0, 1);
    }
    document.EncodingName = codec->Clone()->EncodingName();
  } catch (const std::exception&) {
    // Content that cannot be decoded leaves whatever was read; the label keeps its text.
  }
  return document;
}

namespace {

// A paragraph's runs made plain text, each keeping its format: a phonetic
// guide in the brackets `RubiChar` (or as ｜漢字《かんじ》 without them), and
// emphasis marks set one per character, as the page writers print a
// ［＃「…」に傍点］ note, that note again after the last character.
void PlainRuns(rtf::Paragraph& paragraph, std::u16string_view RubiChar) {
  std::u16string text;  // the paragraph so far, for where a ｜ is needed
  auto& runs = paragraph.runs;
  for (size_t i = 0; i < runs.size(); ++i) {
    rtf::Run& run = runs[i];
    const size_t start = text.size();
    if (run.ruby.empty()) {
      text += run.text;
      continue;
    }
    const char16_t mark = ruby::EmphasisMark({run.text, run.ruby});
    if (const std::u16string_view note = ruby::EmphasisNote(mark); !note.empty()) {
      size_t last = i;
      std::u16string words = run.text;
      while (last + 1 < runs.size() &&
             ruby::EmphasisMark({runs[last + 1].text, runs[last + 1].ruby}) == mark)
        words += runs[++last].text;
      for (size_t k = i; k <= last; ++k) {
        runs[k].ruby.clear();
        text += runs[k].text;
      }
      const std::u16string written = u"［＃「" + words + u"」" + std::u16string(note) + u"］";
      runs[last].text += written;
      text += written;
      i = last;
      continue;
    }
    if (RubiChar.size() >= 2) {
      AppendBracketRuby(text, run.text, run.ruby, RubiChar);
    } else {
      text += rtf::RunText(run);
    }
    run.text = text.substr(start);
    run.ruby.clear();
  }
}

}  // namespace

std::u16string DocumentText(const DecodedDocument& document, std::u16string_view RubiChar) {
  if (!document.IsRtf) return document.Text;
  std::u16string text;
  for (size_t i = 0; i < document.Rich.paragraphs.size(); ++i) {
    if (i > 0) text += u'\n';
    rtf::Paragraph paragraph = document.Rich.paragraphs[i];
    PlainRuns(paragraph, RubiChar);
    for (const rtf::Run& run : paragraph.runs) text += run.text;
  }
  return text;
}

void PutRubyInBrackets(rtf::Document& document, std::u16string_view RubiChar) {
  for (rtf::Paragraph& paragraph : document.paragraphs) PlainRuns(paragraph, RubiChar);
}

std::u16string EncodingLabel(std::u16string_view encodingName) {
  return u"エンコードの種類:" + std::u16string(encodingName);
}

std::size_t TextBytesWithCrLf(const Lines& lines) {
  // Each line counts two more units for CR LF, and a unit is two bytes: "ab" and an empty line
  // make 4 + 2 units, so 12 bytes. The file's mark is not counted.
  std::size_t units = 0;
  for (const auto& line : lines) units += line.size() + 2;
  return units * 2;
}

bool IsLongText(std::size_t bytesWithCrLf) { return bytesWithCrLf >= kLongTextBytes; }

std::string PlainTextFileBytes(std::u16string_view text) {
  std::string bytes;
  // The last term leaves room for single breaks, which grow by one unit when written as CR LF.
  bytes.reserve(2 + text.size() * 2 + text.size() / 16);
  bytes += "\xFF\xFE";
  auto put = [&bytes](char16_t unit) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\r' || unit == u'\n' || unit == u'\u2028' || unit == u'\u2029') {
      // CR LF is taken as one break; without the skip its LF would add an empty line.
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
