// The control words the reader acts on, looked up by name.
#pragma once

#include <string_view>

namespace kanasoe::rtf {

enum class Keyword {
  kUnknown,
  // Destinations
  kFontTable,
  kColorTable,
  kSkippedDestination,  // stylesheet, info, pictures, headers, field codes, ...
  kUpr,
  kUd,
  // Document
  kAnsi,
  kMac,
  kPc,
  kPca,
  kAnsiCodePage,
  kDefaultFont,
  // Font and colour tables
  kFontCharset,
  kFontCodePage,
  kRed,
  kGreen,
  kBlue,
  // Character state
  kPlain,
  kFont,
  kFontSize,
  kBold,
  kItalic,
  kUnderline,
  kUnderlineNone,
  kColor,
  // Font classes and the properties associated with them
  kLowAnsi,
  kHighAnsi,
  kDoubleByte,
  kRightToLeft,
  kLeftToRight,
  kFontScript,
  kAssociatedFont,
  kAssociatedFontSize,
  kAssociatedBold,
  kAssociatedItalic,
  kUnicodeSkip,
  kUnicode,
  kBinary,
  // Breaks
  kParagraph,
  kLine,
  kCell,
  kSectionOrPage,
  kFootnoteNumber,
  kCharacter,  // words that stand for one character (\tab, \emdash, ...)
};

struct KeywordInfo {
  Keyword keyword = Keyword::kUnknown;
  char16_t character = 0;  // for kCharacter
};

KeywordInfo LookUpKeyword(std::string_view name);

}  // namespace kanasoe::rtf
