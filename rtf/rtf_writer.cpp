#include "rtf/rtf_writer.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kanasoe::rtf {
namespace {

// Shift_JIS bytes for BMP characters, looked up through ICU once each.
class ShiftJisFallback {
 public:
  ShiftJisFallback() : cache_(0x10000, kUnknown) {
    UErrorCode status = U_ZERO_ERROR;
    converter_.reset(ucnv_open("windows-31j", &status));
    if (converter_ != nullptr) {
      status = U_ZERO_ERROR;
      ucnv_setFromUCallBack(converter_.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                            &status);
    }
  }

  // Up to two bytes in the low 16 bits, their count above; 0 when the
  // character has no Shift_JIS form.
  std::uint32_t BytesFor(char16_t unit) {
    std::uint32_t& entry = cache_[unit];
    if (entry == kUnknown) entry = Convert(unit);
    return entry;
  }

 private:
  static constexpr std::uint32_t kUnknown = 0xFFFFFFFF;

  std::uint32_t Convert(char16_t unit) {
    if (converter_ == nullptr || (unit >= 0xD800 && unit <= 0xDFFF)) return 0;
    char bytes[8];
    UErrorCode status = U_ZERO_ERROR;
    const UChar source[1] = {unit};
    ucnv_resetFromUnicode(converter_.get());
    const int32_t length = ucnv_fromUChars(converter_.get(), bytes, sizeof bytes, source, 1, &status);
    if (U_FAILURE(status) || length < 1 || length > 2) return 0;
    std::uint32_t value = static_cast<unsigned char>(bytes[0]);
    if (length == 2) value = (value << 8) | static_cast<unsigned char>(bytes[1]);
    return (static_cast<std::uint32_t>(length) << 16) | value;
  }

  struct Close {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
  };
  std::unique_ptr<UConverter, Close> converter_;
  std::vector<std::uint32_t> cache_;
};

bool IsAscii(std::u16string_view text) {
  for (char16_t c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

}  // namespace

namespace detail {

class Writer {
 public:
  Writer(const Document& document, const WriteOptions& options)
      : document_(document), options_(options) {
    FontIndex(options_.defaultFontFamily);  // \f0, the \deff font
  }

  // --- a document given part by part (RtfStream) -----------------------------

  void Declare(const CharFormat& format) {
    FontIndex(format.fontFamily);
    ColorIndex(format.color);
  }
  std::string Header() {
    std::string body = Take();
    WriteHeader();
    std::string header = Take();
    out_ = std::move(body);
    return header;
  }
  std::string BodyStart() {
    StartBody();
    return Take();
  }
  std::string Runs(const std::vector<Run>& runs) {
    WriteRuns(runs);
    return Take();
  }
  std::string EndParagraph() {
    ParagraphEnd();
    return Take();
  }

  // --- a whole document --------------------------------------------------------

  std::string Write() {
    std::size_t textUnits = 0;
    std::size_t runs = 0;
    for (const Paragraph& paragraph : document_.paragraphs) {
      runs += paragraph.runs.size();
      for (const Run& run : paragraph.runs) {
        textUnits += run.text.size() + run.ruby.size();
        if (!run.ruby.empty()) textUnits += 8;  // the field's own words
      }
    }
    // A Japanese character takes about 16 bytes ("\u12354\'82\'a0").
    out_.reserve(1024 + textUnits * 16 + runs * 24 + document_.paragraphs.size() * 8);
    CollectTables();
    WriteHeader();
    WriteBody();
    out_ += "}\r\n";
    return std::move(out_);
  }

 private:
  // --- tables ---------------------------------------------------------------

  int FontIndex(const std::u16string& family) {
    const std::u16string& name = family.empty() ? options_.defaultFontFamily : family;
    auto [it, inserted] = fontIndex_.try_emplace(name, static_cast<int>(fonts_.size()));
    if (inserted) fonts_.push_back(name);
    return it->second;
  }

  int ColorIndex(const std::optional<Rgb>& color) {
    if (!color) return 0;
    const std::uint32_t key = (std::uint32_t{color->red} << 16) | (std::uint32_t{color->green} << 8) |
                              color->blue;
    auto [it, inserted] = colorIndex_.try_emplace(key, static_cast<int>(colors_.size()) + 1);
    if (inserted) colors_.push_back(*color);
    return it->second;
  }

  void CollectTables() {
    for (const Paragraph& paragraph : document_.paragraphs) {
      for (const Run& run : paragraph.runs) {
        FontIndex(run.format.fontFamily);
        ColorIndex(run.format.color);
      }
    }
  }

  void WriteHeader() {
    out_ += "{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1033\\deflangfe1041\r\n{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      out_ += "{\\f";
      Number(static_cast<int>(i));
      // Latin-named fonts keep the Latin charset; the rest are taken as Japanese.
      const bool latin = i != 0 && IsAscii(fonts_[i]) && !IsKnownJapaneseFont(fonts_[i]);
      out_ += latin ? "\\fnil\\fcharset0 " : "\\fnil\\fcharset128 ";
      FontName(fonts_[i]);
      out_ += ";}";
    }
    out_ += "}\r\n{\\colortbl ;";
    for (const Rgb& color : colors_) {
      out_ += "\\red";
      Number(color.red);
      out_ += "\\green";
      Number(color.green);
      out_ += "\\blue";
      Number(color.blue);
      out_ += ';';
    }
    out_ += "}\r\n{\\*\\generator Kanasoe;}\\viewkind4\\uc1\r\n";
  }

  // As Word writes them: Shift_JIS bytes, which readers decode by the
  // entry's charset; \uN only for what Shift_JIS lacks.
  void FontName(std::u16string_view name) {
    for (char16_t c : name) {
      if (c == u';') continue;  // would end the entry
      if (c >= 0x20 && c < 0x7F) {
        if (c == u'\\' || c == u'{' || c == u'}') out_ += '\\';
        out_ += static_cast<char>(c);
        continue;
      }
      const std::uint32_t bytes = shiftJis_.BytesFor(c);
      const int length = static_cast<int>(bytes >> 16);
      if (length == 0) {
        out_ += "\\u";
        Number(static_cast<std::int16_t>(c));
        out_ += '?';
      }
      for (int i = length - 1; i >= 0; --i) HexByte((bytes >> (8 * i)) & 0xFF);
    }
  }

  static bool IsKnownJapaneseFont(std::u16string_view name) {
    for (std::u16string_view japanese :
         {u"MS Gothic", u"MS PGothic", u"MS UI Gothic", u"MS Mincho", u"MS PMincho", u"Meiryo",
          u"Meiryo UI", u"Yu Gothic", u"Yu Mincho", u"Noto Sans CJK JP", u"Noto Serif CJK JP",
          u"IPAGothic", u"IPAMincho", u"IPAexGothic", u"IPAexMincho", u"Osaka", u"Hiragino Sans"}) {
      if (name == japanese) return true;
    }
    return false;
  }

  // --- body -------------------------------------------------------------------

  void WriteBody() {
    StartBody();
    for (const Paragraph& paragraph : document_.paragraphs) {
      WriteRuns(paragraph.runs);
      ParagraphEnd();
    }
  }

  void StartBody() {
    lineStart_ = out_.size();
    out_ += "\\pard\\plain\\lang1041\\langfe1041";
    SelectFont(0);
    out_ += "\\fs24 ";
  }

  void WriteRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
      if (run.text.empty()) continue;
      FormatChange(run.format);
      if (run.ruby.empty()) {
        for (char16_t c : run.text) Character(c);
      } else {
        PhoneticGuide(run);
      }
    }
  }

  void ParagraphEnd() {
    out_ += "\\par";
    NewLine();
  }

  // What was written since the last call; the line length counts on.
  std::string Take() {
    const std::size_t column = out_.size() + lineOffset_ - lineStart_;
    std::string taken = std::move(out_);
    out_.clear();
    lineStart_ = 0;
    lineOffset_ = column;
    return taken;
  }

  void FormatChange(const CharFormat& format) {
    const std::size_t before = out_.size();
    const int font = FontIndex(format.fontFamily);
    if (font != font_) {
      SelectFont(font);
      font_ = font;
    }
    const double points = std::isfinite(format.pointSize) ? format.pointSize : 12.0;
    const int halfPoints = static_cast<int>(std::lround(std::clamp(points, 0.5, 1638.0) * 2));
    if (halfPoints != halfPoints_) {
      out_ += "\\fs";
      Number(halfPoints);
      halfPoints_ = halfPoints;
    }
    if (format.bold != bold_) {
      out_ += format.bold ? "\\b" : "\\b0";
      bold_ = format.bold;
    }
    if (format.italic != italic_) {
      out_ += format.italic ? "\\i" : "\\i0";
      italic_ = format.italic;
    }
    if (format.underline != underline_) {
      out_ += format.underline ? "\\ul" : "\\ulnone";
      underline_ = format.underline;
    }
    const int color = ColorIndex(format.color);
    if (color != color_) {
      out_ += "\\cf";
      Number(color);
      color_ = color;
    }
    if (out_.size() != before) out_ += ' ';
  }

  // Word's phonetic guide: the reading at half the text's size, centred above
  // it, raised by about the text's height. The text is the field's second
  // argument only: LibreOffice shows a non-empty field result beside the ruby,
  // so the result stays empty, as LibreOffice writes it itself.
  void PhoneticGuide(const Run& run) {
    const int savedSkip = unicodeSkip_;  // a \ucN inside the group ends with it
    out_ += "{\\field{\\*\\fldinst EQ \\\\* jc2 \\\\* \"Font:";
    const std::u16string& family =
        run.format.fontFamily.empty() ? options_.defaultFontFamily : run.format.fontFamily;
    for (char16_t c : family) {
      if (c != u'"') Character(c);
    }
    out_ += "\" \\\\* hps";
    Number(std::max(1, halfPoints_ / 2));
    out_ += " \\\\o\\\\ad(\\\\s\\\\up ";
    Number(std::max(1, (halfPoints_ + 1) / 2 - 1));
    out_ += '(';
    FieldArgument(run.ruby);
    out_ += "),";
    FieldArgument(run.text);
    out_ += ")}{\\fldrslt }}";
    unicodeSkip_ = savedSkip;
  }

  // Text inside the EQ field's brackets. The field's own syntax characters
  // are written full-width: Word wants them escaped with a backslash, but
  // LibreOffice shows that backslash and cuts the arguments at the first
  // comma whatever stands before it, so no escape reads the same in both.
  void FieldArgument(std::u16string_view text) {
    for (char16_t c : text) {
      if (c == u',' || c == u'(' || c == u')' || c == u'\\') c = c - 0x20 + 0xFF00;
      if (c == kLineBreak || c == u'\r' || c == u'\n' || c == u'\t') c = u' ';
      Character(c);
    }
  }

  // The font for Japanese (\dbch) and for Latin text (\loch) alike; without
  // the first, LibreOffice keeps its own font for the Japanese characters.
  void SelectFont(int font) {
    out_ += "\\dbch\\af";
    Number(font);
    out_ += "\\loch\\f";
    Number(font);
  }

  void Character(char16_t c) {
    // Readers ignore line ends in RTF source; short lines suit other tools.
    if (out_.size() + lineOffset_ - lineStart_ > kLineLength) NewLine();
    if (c >= 0x20 && c < 0x7F) {
      if (c == u'\\' || c == u'{' || c == u'}') out_ += '\\';
      out_ += static_cast<char>(c);
      return;
    }
    switch (c) {
      case u'\t': out_ += "\\tab "; return;
      case kLineBreak:
      case u'\r':
      case u'\n': out_ += "\\line "; return;
      case u'\f': out_ += "\\page "; return;  // a new page, as printed notes ask
      default: break;
    }
    const std::uint32_t fallback = shiftJis_.BytesFor(c);
    const int fallbackLength = static_cast<int>(fallback >> 16);
    const int skip = fallbackLength == 0 ? 1 : fallbackLength;
    if (skip != unicodeSkip_) {
      out_ += "\\uc";
      Number(skip);
      unicodeSkip_ = skip;
    }
    out_ += "\\u";
    Number(static_cast<std::int16_t>(c));  // RTF wants signed 16-bit values
    if (fallbackLength == 0) {
      out_ += '?';
    } else {
      for (int i = fallbackLength - 1; i >= 0; --i) HexByte((fallback >> (8 * i)) & 0xFF);
    }
  }

  void NewLine() {
    out_ += "\r\n";
    lineStart_ = out_.size();
    lineOffset_ = 0;
  }

  void HexByte(std::uint32_t byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out_ += "\\'";
    out_ += kDigits[(byte >> 4) & 0xF];
    out_ += kDigits[byte & 0xF];
  }

  void Number(int value) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
  }

  const Document& document_;
  const WriteOptions& options_;
  std::string out_;
  std::vector<std::u16string> fonts_;
  std::unordered_map<std::u16string, int> fontIndex_;
  std::vector<Rgb> colors_;
  std::unordered_map<std::uint32_t, int> colorIndex_;
  ShiftJisFallback shiftJis_;
  static constexpr std::size_t kLineLength = 250;
  std::size_t lineStart_ = 0;
  std::size_t lineOffset_ = 0;  // of the line's start before what out_ holds

  // What the reader's state is at this point of the output.
  int font_ = 0;
  int halfPoints_ = 24;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  int color_ = 0;
  int unicodeSkip_ = 1;
};

}  // namespace detail

std::string WriteRtf(const Document& document, const WriteOptions& options) {
  return detail::Writer(document, options).Write();
}

namespace {
const Document kNoDocument;
}  // namespace

RtfStream::RtfStream(const WriteOptions& options)
    : options_(options), writer_(std::make_unique<detail::Writer>(kNoDocument, options_)) {}
RtfStream::~RtfStream() = default;
void RtfStream::Declare(const CharFormat& format) { writer_->Declare(format); }
std::string RtfStream::Header() { return writer_->Header(); }
std::string RtfStream::BodyStart() { return writer_->BodyStart(); }
std::string RtfStream::Runs(const std::vector<Run>& runs) { return writer_->Runs(runs); }
std::string RtfStream::EndParagraph() { return writer_->EndParagraph(); }
std::string RtfStream::End() { return "}\r\n"; }

}  // namespace kanasoe::rtf
