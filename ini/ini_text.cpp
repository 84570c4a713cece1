/*
 * Turns the bytes of an INI file into UTF-16 text and back, and supplies the line, trimming and
 * name rules for working on that text. DecodeIniBytes returns the encoding it settled on along
 * with the text, and passing that to EncodeIniText writes the file back in the same form, mark
 * included. Conversions go through ICU converters opened for one call and closed by their owner.
 * SameIniName and FoldIniName share one case folding, so they agree on which names are equal.
 */
#include "ini/ini_text.h"

#include "base/text_lines.h"
#include "base/utf.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/utf16.h>

#include <memory>
#include <stdexcept>

namespace kanasoe {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Without stopOnError ICU replaces a character the target encoding lacks; with it the conversion
// fails instead, so the caller can tell.
Converter OpenConverter(const char* name, bool stopOnError) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &status));
  if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU converter missing: ") + name);
  if (stopOnError) {
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
  }
  return converter;
}

std::u16string BytesToText(const char* converterName, std::string_view bytes) {
  Converter converter = OpenConverter(converterName, false);
  std::u16string text(bytes.size() + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = ucnv_toUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()),
                                 bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  // On overflow ICU still returns the full length needed, so the second try fits. The status must
  // be cleared first, because ICU calls do nothing when handed a failure.
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    text.assign(static_cast<size_t>(length) + 1, u'\0');
    status = U_ZERO_ERROR;
    ucnv_resetToUnicode(converter.get());
    length = ucnv_toUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()),
                           bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  }
  if (U_FAILURE(status)) throw std::runtime_error("text conversion failed");
  text.resize(static_cast<size_t>(length));
  return text;
}

std::optional<std::string> TextToBytes(const char* converterName, std::u16string_view text,
                                       bool strict) {
  Converter converter = OpenConverter(converterName, strict);
  // Four bytes a unit is enough for the encodings used here: UTF-8 needs at most three for one
  // UTF-16 unit, the others two.
  std::string bytes(text.size() * 4 + 4, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = ucnv_fromUChars(converter.get(), bytes.data(), static_cast<int32_t>(bytes.size()),
                                   text.data(), static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) {
    if (strict) return std::nullopt;
    throw std::runtime_error("text conversion failed");
  }
  bytes.resize(static_cast<size_t>(length));
  return bytes;
}

}  // namespace

// A mark decides first. Without one, valid UTF-8 wins, so a plain ASCII file counts as Utf8.
// Shift-JIS comes last because its conversion replaces bad bytes instead of failing and would
// accept anything.
IniText DecodeIniBytes(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark))
    return {BytesToText("UTF-8", bytes.substr(kUtf8Mark.size())), IniEncoding::Utf8Bom};
  if (bytes.starts_with(kUtf16LEMark))
    return {BytesToText("UTF-16LE", bytes.substr(kUtf16LEMark.size())), IniEncoding::Utf16LE};
  if (bytes.starts_with(kUtf16BEMark))
    return {BytesToText("UTF-16BE", bytes.substr(kUtf16BEMark.size())), IniEncoding::Utf16BE};
  if (IsValidUtf8(bytes)) return {BytesToText("UTF-8", bytes), IniEncoding::Utf8};
  return {BytesToText("windows-31j", bytes), IniEncoding::ShiftJis};
}

// Gives nullopt when Shift-JIS cannot hold a character of the text. The Unicode cases are not
// strict: TextToBytes returns a value or throws, which is why its result can be dereferenced
// directly.
std::optional<std::string> EncodeIniText(std::u16string_view text, IniEncoding encoding) {
  switch (encoding) {
    case IniEncoding::Utf8:
      return TextToBytes("UTF-8", text, false);
    case IniEncoding::Utf8Bom:
      return std::string(kUtf8Mark) + *TextToBytes("UTF-8", text, false);
    case IniEncoding::Utf16LE:
      return std::string(kUtf16LEMark) + *TextToBytes("UTF-16LE", text, false);
    case IniEncoding::Utf16BE:
      return std::string(kUtf16BEMark) + *TextToBytes("UTF-16BE", text, false);
    case IniEncoding::ShiftJis:
      return TextToBytes("windows-31j", text, true);
  }
  return std::nullopt;
}

std::vector<std::u16string> SplitIniLines(std::u16string_view text) { return SplitLines(text); }

// Text without a line break gets CR LF. The views returned point to literals, so they outlive the
// text passed in.
std::u16string_view FirstLineBreak(std::u16string_view text) {
  size_t at = text.find_first_of(u"\r\n");
  if (at == std::u16string_view::npos) return u"\r\n";
  if (text[at] == u'\n') return u"\n";
  if (at + 1 < text.size() && text[at + 1] == u'\n') return u"\r\n";
  return u"\r";
}

// Drops everything up to U+0020 at both ends, tabs and control characters included; the
// ideographic space U+3000 stays.
std::u16string_view TrimIni(std::u16string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && text[begin] <= u' ') ++begin;
  while (end > begin && text[end - 1] <= u' ') --end;
  return text.substr(begin, end - begin);
}

// Compares whole code points, so surrogate pairs fold correctly. The folding maps one character to
// one character: "Dic" equals "DIC", but ß does not equal "ss".
bool SameIniName(std::u16string_view a, std::u16string_view b) {
  int32_t i = 0;
  int32_t j = 0;
  const auto lengthA = static_cast<int32_t>(a.size());
  const auto lengthB = static_cast<int32_t>(b.size());
  while (i < lengthA && j < lengthB) {
    UChar32 ca;
    UChar32 cb;
    U16_NEXT(a.data(), i, lengthA, ca);
    U16_NEXT(b.data(), j, lengthB, cb);
    if (ca != cb && u_foldCase(ca, U_FOLD_CASE_DEFAULT) != u_foldCase(cb, U_FOLD_CASE_DEFAULT))
      return false;
  }
  // Both names must be used up, or "ab" would match "abc".
  return i == lengthA && j == lengthB;
}

std::u16string FoldIniName(std::u16string_view name) {
  std::u16string folded;
  folded.reserve(name.size());
  int32_t i = 0;
  const auto length = static_cast<int32_t>(name.size());
  while (i < length) {
    UChar32 c;
    U16_NEXT(name.data(), i, length, c);
    UChar32 f = u_foldCase(c, U_FOLD_CASE_DEFAULT);
    if (U_IS_BMP(f)) {
      folded += static_cast<char16_t>(f);
    } else {
      folded += U16_LEAD(f);
      folded += U16_TRAIL(f);
    }
  }
  return folded;
}

std::string ToUtf8(std::u16string_view text) { return Utf16ToUtf8(text); }

}  // namespace kanasoe
