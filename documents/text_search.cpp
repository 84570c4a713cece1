/*
 * Searches UTF-16 text for a needle, folding case and width unit by unit during the comparison
 * instead of building folded copies. The directional search splits the possible starts at the
 * given place into a first range and a wrapped one, and scans each with inclusive bounds. Finding
 * all matches repeats the forward scan, and replacing builds its result from that list.
 */
#include "documents/text_search.h"

#include <algorithm>
#include <array>

namespace kanasoe {

namespace {

// Half-width katakana and punctuation (U+FF61…U+FF9F) as their full-width
// forms, one unit for one, so that offsets stay those of the text: ｶﾞ is
// found as カ゛, not as ガ.
constexpr std::array<char16_t, 63> kHalfWidthKana = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ',
    u'ョ', u'ッ', u'ー', u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ',
    u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ', u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ',
    u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ', u'ム', u'メ', u'モ', u'ヤ',
    u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜'};

char16_t FoldWidth(char16_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return char16_t(c - 0xFF01 + 0x21);  // Ａ → A
  if (c == 0x3000) return u' ';
  // The range holds 0xFF9F - 0xFF61 + 1 = 63 units, the size of the table; ｶ (0xFF76) reads entry
  // 21, カ.
  if (c >= 0xFF61 && c <= 0xFF9F) return kHalfWidthKana[c - 0xFF61];
  return c;
}

char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return char16_t(c + 0x20);
  if (c >= 0xFF21 && c <= 0xFF3A) return char16_t(c + 0x20);  // Ａ → ａ
  // 0xD7 is the multiplication sign; adding 0x20 would make it equal the division sign, 0xF7.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return char16_t(c + 0x20);  // Latin-1
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return char16_t(c + 0x20);  // Greek
  if (c >= 0x410 && c <= 0x42F) return char16_t(c + 0x20);  // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return char16_t(c + 0x50);
  return c;
}

char16_t Fold(char16_t c, const SearchOptions& options) {
  if (!options.MatchWidth) c = FoldWidth(c);
  if (!options.MatchCase) c = FoldCase(c);
  return c;
}

bool MatchesAt(std::u16string_view text, std::size_t at, std::u16string_view needle,
               const SearchOptions& options) {
  // Keeps text[at + i] within bounds. An empty needle would match here, so callers turn it away
  // first.
  if (at + needle.size() > text.size()) return false;
  for (std::size_t i = 0; i < needle.size(); ++i)
    if (Fold(text[at + i], options) != Fold(needle[i], options)) return false;
  return true;
}

bool Exact(const SearchOptions& options) { return options.MatchCase && options.MatchWidth; }

// The first match starting in [from, to], if any.
std::optional<std::size_t> FirstFrom(std::u16string_view text, std::u16string_view needle, std::size_t from,
                                     std::size_t to, const SearchOptions& options) {
  if (Exact(options)) {
    // The library search has no upper bound, but its hit is the earliest, so one beyond `to` means
    // the range holds none.
    const std::size_t at = text.find(needle, from);
    if (at != std::u16string_view::npos && at <= to) return at;
    return std::nullopt;
  }
  for (std::size_t at = from; at <= to && at + needle.size() <= text.size(); ++at)
    if (MatchesAt(text, at, needle, options)) return at;
  return std::nullopt;
}

// The last match starting in [from, to], if any.
std::optional<std::size_t> LastUpTo(std::u16string_view text, std::u16string_view needle, std::size_t from,
                                    std::size_t to, const SearchOptions& options) {
  if (needle.size() > text.size()) return std::nullopt;
  to = std::min(to, text.size() - needle.size());
  // Comparing before decrementing lets the body see `to` down to `from` and ends the loop even
  // when `from` is 0.
  for (std::size_t at = to + 1; at-- > from;)
    if (MatchesAt(text, at, needle, options)) return at;
  return std::nullopt;
}

}  // namespace

std::optional<TextMatch> FindText(std::u16string_view text, std::u16string_view needle, std::size_t from,
                                  const SearchOptions& options) {
  if (needle.empty() || needle.size() > text.size()) return std::nullopt;
  from = std::min(from, text.size());
  const std::size_t lastStart = text.size() - needle.size();
  std::optional<std::size_t> at;
  if (!options.Backward) {
    if (from <= lastStart) at = FirstFrom(text, needle, from, lastStart, options);
    // The second pass covers the starts before `from`, including a match that straddles it. For
    // "abc" in "abcabc" from 6, the first pass is skipped because 6 > 3, and this one searches 0
    // to 3.
    if (!at && options.Wrap && from > 0) at = FirstFrom(text, needle, 0, std::min(from - 1, lastStart), options);
  } else {
    if (from >= needle.size()) at = LastUpTo(text, needle, 0, from - needle.size(), options);
    // Round the start: the matches that end after `from`.
    const std::size_t after = from >= needle.size() ? from - needle.size() + 1 : 0;
    // With from 2 and a needle of 3, `after` is 0 and every start is tried. With from at the end
    // of the text, `after` is lastStart + 1 and nothing is left to search.
    if (!at && options.Wrap && after <= lastStart) at = LastUpTo(text, needle, after, lastStart, options);
  }
  if (!at) return std::nullopt;
  return TextMatch{*at, needle.size()};
}

bool IsMatch(std::u16string_view candidate, std::u16string_view needle, const SearchOptions& options) {
  // MatchesAt compares only as many units as the needle has, so a longer candidate needs the
  // length test.
  return !needle.empty() && candidate.size() == needle.size() && MatchesAt(candidate, 0, needle, options);
}

std::vector<TextMatch> FindAllMatches(std::u16string_view text, std::u16string_view needle,
                                      const SearchOptions& options) {
  std::vector<TextMatch> matches;
  if (needle.empty() || needle.size() > text.size()) return matches;
  const std::size_t lastStart = text.size() - needle.size();
  for (std::size_t from = 0; from <= lastStart;) {
    const auto at = FirstFrom(text, needle, from, lastStart, options);
    if (!at) break;
    matches.push_back({*at, needle.size()});
    // The needle is not empty, so this step moves forward each time and the loop ends.
    from = *at + needle.size();
  }
  return matches;
}

Replaced ReplaceAllMatches(std::u16string_view text, std::u16string_view needle, std::u16string_view replacement,
                           const SearchOptions& options) {
  Replaced out;
  std::size_t copied = 0;
  // Matches come in order without overlap, so m.Start is never below `copied` and the subtraction
  // cannot wrap.
  for (const TextMatch& m : FindAllMatches(text, needle, options)) {
    out.Text.append(text.substr(copied, m.Start - copied));
    out.Text.append(replacement);
    copied = m.Start + m.Length;
    ++out.Count;
  }
  // Copies the tail, or the whole text when nothing matched.
  out.Text.append(text.substr(copied));
  return out;
}

}  // namespace kanasoe
