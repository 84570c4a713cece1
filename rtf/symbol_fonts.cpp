/*
 * Recognises symbol fonts by name and translates their character codes to Unicode, returning 0 for
 * codes that have no mapping here.
 */
#include "rtf/symbol_fonts.h"

namespace kanasoe::rtf {

// The match is exact and case-sensitive, so "symbol" gives kNone; FontTable::EndEntry trims the
// name before asking.
SymbolFont SymbolFontFromName(std::u16string_view name) {
  if (name == u"Symbol") return SymbolFont::kSymbol;
  if (name == u"Wingdings") return SymbolFont::kWingdings;
  if (name == u"OpenSymbol") return SymbolFont::kOpenSymbol;
  return SymbolFont::kNone;
}

char16_t SymbolCharacter(SymbolFont font, char16_t code) {
  // Symbol codes may arrive shifted into the private use area: 0xF0B7 becomes 0xB7 and then a
  // bullet in Symbol. 0xF000 to 0xF01F are not shifted, so the next check rejects them.
  if (code >= 0xF020 && code <= 0xF0FF) code -= 0xF000;
  if (code > 0xFF) return 0;
  switch (font) {
    case SymbolFont::kSymbol:
      switch (code) {
        case 0xB7: return u'\u2022';  // bullet
        case 0xA8: return u'\u2666';  // diamond
        case 0xDE: return u'\u21D2';  // double arrow
        case 0xAE: return u'\u2192';  // arrow
        default: return 0;
      }
    case SymbolFont::kWingdings:
      switch (code) {
        case 0x6C: return u'\u25CF';  // black circle
        case 0x6E: return u'\u25A0';  // black square
        case 0x71: return u'\u2751';  // shadowed square
        case 0x76: return u'\u2756';  // diamond minus x
        case 0x9F: return u'\u2022';  // bullet
        case 0xA7: return u'\u25AA';  // small square
        case 0xA8: return u'\u25FB';  // white square
        case 0xD8: return u'\u27A2';  // arrowhead
        case 0xE0: return u'\u27A2';
        case 0xFC: return u'\u2714';  // check mark
        case 0xFB: return u'\u2716';  // cross
        default: return 0;
      }
    case SymbolFont::kOpenSymbol:
      switch (code) {
        case 0x96: return u'\u2022';  // LibreOffice 3.4's list bullet
        default: return 0;
      }
    case SymbolFont::kNone:
      return 0;
  }
  // Reached only if font holds a value that matches no case above.
  return 0;
}

}  // namespace kanasoe::rtf
