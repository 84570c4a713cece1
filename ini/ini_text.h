// The text layer shared by both kinds of initialisation file: how the bytes
// of a file become text and back, and the trimming and name matching rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kanasoe {

// How an initialisation file is stored. Files with a byte-order mark say so;
// files without one are UTF-8 when their bytes are valid UTF-8 (files made on
// this system) and Shift_JIS otherwise (files brought from Japanese Windows).
enum class IniEncoding {
  Utf8,       // no mark
  Utf8Bom,    // EF BB BF
  Utf16LE,    // FF FE
  Utf16BE,    // FE FF
  ShiftJis,   // code page 932, no mark
};

struct IniText {
  std::u16string Text;  // without the byte-order mark
  IniEncoding Encoding = IniEncoding::Utf8;
};

// Undecodable bytes become U+FFFD; never throws for any input.
IniText DecodeIniBytes(std::string_view bytes);

// The bytes of `text` in `encoding`, mark included. Nothing when a character
// cannot be written in Shift_JIS; the Unicode encodings always succeed
// (an unpaired surrogate becomes U+FFFD).
std::optional<std::string> EncodeIniText(std::u16string_view text, IniEncoding encoding);

// Splits at CR LF, CR or LF. A final line break does not start another line.
std::vector<std::u16string> SplitIniLines(std::u16string_view text);

// The line break the text uses first; CR LF when it has none.
std::u16string_view FirstLineBreak(std::u16string_view text);

// Drops spaces and control characters (every code unit up to U+0020) at both
// ends. The ideographic space U+3000 is text and stays.
std::u16string_view TrimIni(std::u16string_view text);

// Section and key names match without regard to letter case (Unicode simple
// case folding, so full-width Ａ matches ａ too).
bool SameIniName(std::u16string_view a, std::u16string_view b);
// The form two names share exactly when SameIniName holds, for hashing.
std::u16string FoldIniName(std::u16string_view name);

// The UTF-8 form, for messages and tests.
std::string ToUtf8(std::u16string_view text);

}  // namespace kanasoe
