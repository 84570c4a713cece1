// Symbol and Wingdings put their glyphs on Latin codes (or on U+F020..U+F0FF);
// Word writes list bullets that way. Without those fonts the codes show as
// letters or boxes, so the common bullets are read as their Unicode forms.
// LibreOffice's OpenSymbol is one of them, though it also holds text in its
// charset: only a byte that makes no character on its own is mapped.
#pragma once

#include <string_view>

namespace kanasoe::rtf {

enum class SymbolFont { kNone, kSymbol, kWingdings, kOpenSymbol };

SymbolFont SymbolFontFromName(std::u16string_view name);

// The Unicode character for a code of the font (a byte, or a unit in
// U+F020..U+F0FF); 0 when there is no known equivalent.
char16_t SymbolCharacter(SymbolFont font, char16_t code);

}  // namespace kanasoe::rtf
