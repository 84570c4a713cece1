// Finding and replacing in the editor's text, as the find dialog asks: from a
// place forwards or backwards, going round the end when asked, and letter
// case or the width of a character (全角/半角) ignored when asked. Offsets
// count UTF-16 code units of the text (the editor's positions, one unit per
// line break).
//
//   SearchOptions o;
//   o.MatchCase = false;
//   FindText(u"Abc abc", u"ABC", 1, o);        // {4, 3}: the next one from 1
//   o.Backward = true;
//   FindText(u"Abc abc", u"ABC", 4, o);        // {0, 3}: the one ending by 4
//   ReplaceAllMatches(u"ａｂ ab", u"ab", u"x", {.MatchWidth = false});  // "x x", 2
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kanasoe {

struct SearchOptions {
  bool Backward = false;
  bool Wrap = true;        // go on from the other end of the text
  bool MatchCase = true;   // false: A and a, Ａ and ａ are the same
  bool MatchWidth = true;  // false: Ａ and A, ｶ and カ, "　" and " " are the same
};

struct TextMatch {
  std::size_t Start = 0;
  std::size_t Length = 0;
  bool operator==(const TextMatch&) const = default;
};

// Forwards: the first match starting at `from` or later; backwards: the last
// one ending at `from` or earlier. With Wrap, the search goes round once.
// Nothing for an empty needle or when there is no match.
std::optional<TextMatch> FindText(std::u16string_view text, std::u16string_view needle,
                                  std::size_t from, const SearchOptions& options);

// Whether `candidate` (a selection, say) is a match of `needle`.
bool IsMatch(std::u16string_view candidate, std::u16string_view needle, const SearchOptions& options);

// Every match from the start, left to right, none overlapping another.
std::vector<TextMatch> FindAllMatches(std::u16string_view text, std::u16string_view needle,
                                      const SearchOptions& options);

struct Replaced {
  std::u16string Text;
  std::size_t Count = 0;
};
// `text` with every match of `needle` replaced by `replacement`.
Replaced ReplaceAllMatches(std::u16string_view text, std::u16string_view needle,
                           std::u16string_view replacement, const SearchOptions& options);

}  // namespace kanasoe
