// Ruby written in the text itself, in the notations people bring: the
// web-novel sites' ｜漢字《かんじ》, Aozora Bunko's 漢字《かんじ》 (the base is the
// kanji run before 《), and ｜base<reading> in the current brackets, which the
// pass writes where a bracket alone would not say where the base starts.
//
//   彼は｜驚かし《サプライズ》た   ruby: base 驚かし, reading サプライズ
//   莫迦々々《ばかばか》            ruby: base 莫迦々々 (the kanji run)
//   かな《かな》  《史記》  ｜《    text: 《》 after no kanji run and no ｜, a
//                                    《》 holding anything but kana, ｜《 (a 《 of the text)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "readings/document_evidence.h"

namespace kanasoe {

// One ruby of the notation, as code units of its line.
struct NotationRuby {
  size_t Start = 0;      // the ｜, or the base when there is none
  size_t BaseStart = 0;
  size_t BaseEnd = 0;    // the opening 《 or bracket
  size_t End = 0;        // one past the closing 》 or bracket
  std::u16string Reading;
};

// Whether `c` may stand in a reading the text gives: hiragana, katakana
// (half-width too), ー, ・ and the kana iteration marks.
bool IsReadingKana(char16_t c);

// Every ruby of `line` in those notations, in order, none overlapping.
// `RubiChar` is the current bracket pair (for ｜base<reading>); a reading
// between brackets follows the pass's rule for kept readings.
std::vector<NotationRuby> FindNotationRubies(std::u16string_view line,
                                             std::u16string_view RubiChar);

// The ruby `line`'s text gives itself, as (base, reading) pairs viewing
// `line`: its notation's (FindNotationRubies) and every kanji run followed by
// a reading in the brackets `RubiChar` (漢字<かんじ>), as the pass keeps them;
// never a failure mark. In order, none overlapping.
std::vector<TextGloss> FindTextRuby(std::u16string_view line, std::u16string_view RubiChar);

// Whether the text's ruby over `base`, written after `before` in brackets,
// needs a ｜ before it: a bracket alone sets its reading over the kanji run
// before it, so a base that is not one whole run needs the ｜.
bool NeedsRubyBar(std::u16string_view before, std::u16string_view base);

// The text's ruby in the brackets `RubiChar`: 漢字<かんじ>, or ｜驚かし<サプライズ>.
void AppendBracketRuby(std::u16string& out, std::u16string_view base, std::u16string_view reading,
                       std::u16string_view RubiChar);

// The text of `plain` with the escape ｜《 read as the 《 it stands for.
std::u16string UnescapeNotationText(std::u16string_view plain);

}  // namespace kanasoe
