#include "readings/reading_alignment.h"

#include <array>
#include <cstddef>
#include <memory_resource>

#include "base/utf.h"

namespace kanasoe {

namespace {

// A run of the word: one literal kana, one counter ヶ (read か, が, こ or け),
// or a group of other characters that must take at least one unit of the
// reading.
struct Part {
  int Begin;
  int End;
  bool Literal;
};

bool IsSmallKe(char16_t c) { return c == u'ヶ' || c == u'ヵ'; }

bool MatchesUnit(char16_t wordUnit, char16_t readingUnit) {
  if (IsSmallKe(wordUnit))
    return readingUnit == u'か' || readingUnit == u'が' || readingUnit == u'こ' ||
           readingUnit == u'け';
  return readingUnit == KatakanaToHiragana(wordUnit);
}

using Parts = std::pmr::vector<Part>;
using Cuts = std::pmr::vector<size_t>;

void SplitWord(std::u16string_view word, Parts& parts) {
  for (int i = 0; i < static_cast<int>(word.size()); ++i) {
    if (IsLiteralKana(word[i]) || IsSmallKe(word[i])) {
      parts.push_back({i, i + 1, true});
    } else if (!parts.empty() && !parts.back().Literal) {
      parts.back().End = i + 1;
    } else {
      parts.push_back({i, i + 1, false});
    }
  }
}

// Counts the ways parts[p..] can take reading[r..] (stopping at 2), keeping
// the split of the first way found in `cut` (where each part's reading ends).
int CountAlignments(const Parts& parts, std::u16string_view word, std::u16string_view reading,
                    size_t p, size_t r, Cuts& cut, Cuts& found) {
  if (p == parts.size()) {
    if (r != reading.size()) return 0;
    if (found.empty()) found = cut;
    return 1;
  }
  const Part& part = parts[p];
  if (part.Literal) {
    if (r >= reading.size() || !MatchesUnit(word[part.Begin], reading[r])) return 0;
    cut[p] = r + 1;
    return CountAlignments(parts, word, reading, p + 1, r + 1, cut, found);
  }
  int ways = 0;
  for (size_t end = r + 1; end <= reading.size() && ways < 2; ++end) {
    cut[p] = end;
    ways += CountAlignments(parts, word, reading, p + 1, end, cut, found);
  }
  return ways;
}

}  // namespace

bool IsLiteralKana(char16_t c) {
  if (c >= 0x3041 && c <= 0x3094) return true;  // hiragana but ゕ ゖ
  if (c >= 0x30A1 && c <= 0x30F4) return true;  // katakana but ヵ ヶ
  return c == 0x30FC;                           // ー
}

std::vector<ReadingPiece> AlignReading(std::u16string_view word, std::u16string_view reading) {
  std::vector<ReadingPiece> pieces;
  AlignReading(word, reading, pieces);
  return pieces;
}

void AlignReading(std::u16string_view word, std::u16string_view reading,
                  std::vector<ReadingPiece>& pieces) {
  pieces.clear();
  auto whole = [&] {
    pieces.push_back({0, static_cast<int>(word.size()), std::u16string(reading)});
  };
  // The common words need no search: without literal kana (kanji alone) the
  // word is one part; of literal kana alone, each kana takes one unit.
  bool anyLiteral = false, allLiteral = true;
  for (char16_t c : word) {
    const bool literal = IsLiteralKana(c) || IsSmallKe(c);
    anyLiteral = anyLiteral || literal;
    allLiteral = allLiteral && literal;
  }
  if (!anyLiteral || word.size() <= 1) return whole();
  if (allLiteral) {
    bool matches = reading.size() == word.size();
    for (size_t i = 0; matches && i < word.size(); ++i) matches = MatchesUnit(word[i], reading[i]);
    if (!matches) return whole();
    for (size_t i = 0; i < word.size(); ++i)
      pieces.push_back({static_cast<int>(i), static_cast<int>(i + 1), std::u16string(1, reading[i])});
    return;
  }
  // A word's parts and cuts fit on the stack but for a very long word.
  std::array<std::byte, 2048> stack;
  std::pmr::monotonic_buffer_resource arena(stack.data(), stack.size());
  Parts parts(&arena);
  SplitWord(word, parts);
  Cuts cut(parts.size(), &arena), found(&arena);
  if (parts.size() > 1 && CountAlignments(parts, word, reading, 0, 0, cut, found) == 1) {
    size_t r = 0;
    for (size_t p = 0; p < parts.size(); ++p) {
      pieces.push_back({parts[p].Begin, parts[p].End,
                        std::u16string(reading.substr(r, found[p] - r))});
      r = found[p];
    }
    return;
  }
  whole();
}

}  // namespace kanasoe
