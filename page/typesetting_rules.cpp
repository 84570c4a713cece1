/*
 * Answers how a character behaves at line breaks and in vertical text. The special cases are rows
 * of a table built at compile time and sorted by code point, which RuleFor searches by halving; a
 * character without a row gets one shared plain rule. The line-break questions go through RuleFor,
 * while the kana, turning and digit tests are plain range checks that do not consult the table.
 */
#include "page/typesetting_rules.h"

#include <algorithm>
#include <array>

namespace kanasoe::page {

namespace {

using V = VerticalHandling;

// These helpers fill a row in field order: character, barred from line start, barred from line
// end, vertical handling, vertical form, and two shifts.
constexpr CharRule Start(char32_t c) { return {c, true, false, V::Upright, 0, 0, 0}; }
constexpr CharRule StartForm(char32_t c, char32_t form) { return {c, true, false, V::Form, form, 0, 0}; }
constexpr CharRule EndForm(char32_t c, char32_t form) { return {c, false, true, V::Form, form, 0, 0}; }
// The shifts are fractions of the font size, right and up: the second character of a column, っ,
// lands at 0.9 em instead of 1.
constexpr CharRule Small(char32_t c) { return {c, true, false, V::Shift, 0, 0.1f, -0.1f}; }
// Turning and line breaking are independent: ー is turned and may not start a line, while 〜 is
// turned and may.
constexpr CharRule Turn(char32_t c, bool notAtStart) { return {c, notAtStart, false, V::Rotate, 0, 0, 0}; }
constexpr CharRule Form(char32_t c, char32_t form) { return {c, false, false, V::Form, form, 0, 0}; }

// Sorted by character.
constexpr std::array kRules = {
    Start(U'!'), Start(U')'), Start(U','), Start(U'.'), Start(U':'), Start(U';'), Start(U'?'),
    Start(U']'), Start(U'}'),
    Form(U'\u2014', U'\uFE31'),            // — em dash
    Form(U'\u2015', U'\uFE31'),            // ― horizontal bar
    Start(U'\u2019'), Start(U'\u201D'),    // ’ ”
    StartForm(U'\u2025', U'\uFE30'),       // ‥
    StartForm(U'\u2026', U'\uFE19'),       // …
    StartForm(U'\u3001', U'\uFE11'),       // 、
    StartForm(U'\u3002', U'\uFE12'),       // 。
    Start(U'\u3005'),                      // 々
    EndForm(U'\u3008', U'\uFE3F'), StartForm(U'\u3009', U'\uFE40'),  // 〈 〉
    EndForm(U'\u300A', U'\uFE3D'), StartForm(U'\u300B', U'\uFE3E'),  // 《 》
    EndForm(U'\u300C', U'\uFE41'), StartForm(U'\u300D', U'\uFE42'),  // 「 」
    EndForm(U'\u300E', U'\uFE43'), StartForm(U'\u300F', U'\uFE44'),  // 『 』
    EndForm(U'\u3010', U'\uFE3B'), StartForm(U'\u3011', U'\uFE3C'),  // 【 】
    EndForm(U'\u3014', U'\uFE39'), StartForm(U'\u3015', U'\uFE3A'),  // 〔 〕
    Turn(U'\u301C', false),                // 〜
    Small(U'\u3041'), Small(U'\u3043'), Small(U'\u3045'), Small(U'\u3047'), Small(U'\u3049'),  // ぁぃぅぇぉ
    Small(U'\u3063'),                                                 // っ
    Small(U'\u3083'), Small(U'\u3085'), Small(U'\u3087'),             // ゃゅょ
    Small(U'\u308E'), Small(U'\u3095'), Small(U'\u3096'),             // ゎゕゖ
    Start(U'\u309D'), Start(U'\u309E'),                               // ゝゞ
    Small(U'\u30A1'), Small(U'\u30A3'), Small(U'\u30A5'), Small(U'\u30A7'), Small(U'\u30A9'),  // ァィゥェォ
    Small(U'\u30C3'),                                                 // ッ
    Small(U'\u30E3'), Small(U'\u30E5'), Small(U'\u30E7'),             // ャュョ
    Small(U'\u30EE'), Small(U'\u30F5'), Small(U'\u30F6'),             // ヮヵヶ
    Start(U'\u30FB'),                      // ・
    Turn(U'\u30FC', true),                 // ー
    Start(U'\u30FD'), Start(U'\u30FE'),    // ヽヾ
    StartForm(U'\uFF01', U'\uFE15'),       // ！
    EndForm(U'\uFF08', U'\uFE35'), StartForm(U'\uFF09', U'\uFE36'),  // （ ）
    StartForm(U'\uFF0C', U'\uFE10'),       // ，
    Turn(U'\uFF0D', false),                // －
    CharRule{U'\uFF0E', true, false, V::Shift, 0, 0.6f, -0.6f},  // ． has no vertical form
    StartForm(U'\uFF1A', U'\uFE13'), StartForm(U'\uFF1B', U'\uFE14'),  // ： ；
    Turn(U'\uFF1C', false), Turn(U'\uFF1D', false), Turn(U'\uFF1E', false),  // ＜＝＞
    StartForm(U'\uFF1F', U'\uFE16'),       // ？
    EndForm(U'\uFF3B', U'\uFE47'), StartForm(U'\uFF3D', U'\uFE48'),  // ［ ］
    EndForm(U'\uFF5B', U'\uFE37'), StartForm(U'\uFF5D', U'\uFE38'),  // ｛ ｝
    Turn(U'\uFF5E', false),                // ～
    Start(U'\uFF61'), Start(U'\uFF63'), Start(U'\uFF64'),  // ｡ ｣ ､
};

// The binary search relies on this order, so a misplaced row stops the build. Two rows for one
// character would pass, and the search would return the first.
static_assert(std::is_sorted(kRules.begin(), kRules.end(),
                             [](const CharRule& a, const CharRule& b) { return a.Char < b.Char; }));

// The other line-end prohibited characters, outside the vertical forms.
bool OpeningAscii(char32_t c) {
  // These have no row in kRules, so RuleFor alone would let them end a line. Besides ASCII
  // brackets the list holds ‘, “ and the half-width ｢.
  return c == U'(' || c == U'[' || c == U'{' || c == U'\u2018' || c == U'\u201C' || c == U'\uFF62';
}

}  // namespace

// The reference stays valid for the whole run. The plain rule is shared by the unlisted
// characters, so its Char says nothing about c.
const CharRule& RuleFor(char32_t c) {
  static const CharRule plain{};
  const auto it = std::lower_bound(kRules.begin(), kRules.end(), c,
                                   [](const CharRule& r, char32_t x) { return r.Char < x; });
  // lower_bound gives the first row not below c, which need not be c's: for 漢 (U+6F22) it is the
  // row of ！ (U+FF01), so the plain rule is returned. Past the last row it is end(), which must be
  // ruled out before reading Char.
  return it != kRules.end() && it->Char == c ? *it : plain;
}

bool NotAtLineStart(char32_t c) { return RuleFor(c).NotAtLineStart; }
bool NotAtLineEnd(char32_t c) { return RuleFor(c).NotAtLineEnd || OpeningAscii(c); }

bool IsKana(char32_t c) {
  // The katakana range takes in ・ and ー, so they count as kana too. The half-width range starts at
  // U+FF66, after the half-width punctuation.
  return (c >= 0x3041 && c <= 0x309F) || (c >= 0x30A0 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

// ASCII digits are included, so code that sets short numbers upright has to look for them before
// asking this.
bool IsTurnedInVertical(char32_t c) {
  // Latin, Greek, Cyrillic and their punctuation; not the CJK blocks, not full-width forms.
  return c > U' ' && c < 0x1100;
}

bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Kept apart from the ASCII test because full-width digits are not turned in vertical text.
bool IsFullWidthDigit(char32_t c) { return c >= U'\uFF10' && c <= U'\uFF19'; }

}  // namespace kanasoe::page
