// The code pages the program reads, their converters and the names the
// encoding label shows, and which of them stands for the system's default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kanasoe {

constexpr uint32_t kCodePageSystemDefault = 0;
constexpr uint32_t kCodePageShiftJIS = 932;
constexpr uint32_t kCodePageEUCJP = 20932;
constexpr uint32_t kCodePageISO2022JP = 50220;
constexpr uint32_t kCodePageUTF8 = 65001;

struct TCodePageInfo {
  uint32_t CodePage;
  const char* DecoderName;  // ICU converter used for bytes -> text
  const char* EncoderName;  // ICU converter used for text -> bytes
  std::u16string_view Name;  // readable name, without the number
};

// The entry for a known code page; nullptr for any other number.
const TCodePageInfo* FindCodePage(uint32_t codePage);

// "932  (日本語 (シフト JIS))": the number, two spaces, the name in
// parentheses. Just the number for a code page we do not know.
std::u16string CodePageDisplayName(uint32_t codePage);

// The code page for a locale's character set name ("UTF-8", "eucJP",
// "SJIS", ...): Japanese legacy sets map to their code page, everything else
// (ASCII of the "C" locale included) to UTF-8.
uint32_t CodePageForCharset(std::string_view charset);

// The code page that code page 0 stands for: the character set of the
// user's locale (LC_ALL, LC_CTYPE, LANG), read without changing the
// process's locale. Fixed for the life of the process.
uint32_t SystemCodePage();

}  // namespace kanasoe
