#include "encoding/code_pages.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cctype>

namespace kanasoe {
namespace {

// ISO-2022-JP is read as JIS7, which also takes the half-width katakana that
// follow ESC ( I or SO, and written as plain ISO-2022-JP, where half-width
// katakana become full-width ones.
constexpr std::array<TCodePageInfo, 4> kCodePages{{
    {kCodePageShiftJIS, "windows-31j", "windows-31j", u"日本語 (シフト JIS)"},
    {kCodePageEUCJP, "euc-jp-2007", "euc-jp-2007", u"日本語 (EUC)"},
    {kCodePageISO2022JP, "ISO_2022,locale=ja,version=3", "ISO_2022,locale=ja,version=0",
     u"日本語 (JIS)"},
    {kCodePageUTF8, "UTF-8", "UTF-8", u"Unicode (UTF-8)"},
}};

std::u16string Digits(uint32_t n) {
  std::u16string text;
  do {
    text.insert(text.begin(), static_cast<char16_t>(u'0' + n % 10));
    n /= 10;
  } while (n != 0);
  return text;
}

}  // namespace

const TCodePageInfo* FindCodePage(uint32_t codePage) {
  for (const TCodePageInfo& info : kCodePages)
    if (info.CodePage == codePage) return &info;
  return nullptr;
}

std::u16string CodePageDisplayName(uint32_t codePage) {
  std::u16string name = Digits(codePage);
  if (const TCodePageInfo* info = FindCodePage(codePage)) {
    name += u"  (";
    name += info->Name;
    name += u")";
  }
  return name;
}

uint32_t CodePageForCharset(std::string_view charset) {
  std::string key;  // lower case, letters and digits only: "Shift_JIS" -> "shiftjis"
  for (char c : charset)
    if (std::isalnum(static_cast<unsigned char>(c)))
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (key == "sjis" || key == "shiftjis" || key == "cp932" || key == "windows31j" ||
      key == "mscp932" || key == "mskanji")
    return kCodePageShiftJIS;
  if (key == "eucjp" || key == "ujis" || key == "eucjpms" || key == "cp20932")
    return kCodePageEUCJP;
  return kCodePageUTF8;
}

uint32_t SystemCodePage() {
  static const uint32_t codePage = [] {
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return kCodePageUTF8;  // locale not installed
    const uint32_t found = CodePageForCharset(nl_langinfo_l(CODESET, locale));
    freelocale(locale);
    return found;
  }();
  return codePage;
}

}  // namespace kanasoe
