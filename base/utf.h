// UTF-8 / UTF-16 conversion for the engine's edges (command line, MeCab).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kanasoe {

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD. When `unitAt` is given it
// receives, for every byte of the result and one past the end, the index of
// the UTF-16 code unit the byte belongs to.
std::string Utf16ToUtf8(std::u16string_view text, std::vector<int>* unitAt = nullptr);

// Strict UTF-8 to UTF-16. On invalid input returns nothing and, when
// `badOffset` is given, sets it to the offset of the first bad byte.
std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes, size_t* badOffset = nullptr);

// Whether `bytes` is strict UTF-8: no overlong forms, surrogates, code
// points beyond U+10FFFF or cut-off sequences.
bool IsValidUtf8(std::string_view bytes);

// The two halves of a UTF-16 surrogate pair.
constexpr bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Hiragana letters ぁ..ゖ, small ones included; not the marks after them.
constexpr bool IsHiragana(char16_t c) { return c >= u'ぁ' && c <= u'ゖ'; }

// Katakana (and the katakana iteration marks) turned into hiragana; every
// other code unit is kept.
std::u16string KatakanaToHiragana(std::u16string_view text);
char16_t KatakanaToHiragana(char16_t c);

}  // namespace kanasoe
