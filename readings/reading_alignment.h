// Splits a word's reading over the word's own characters: kana in the word
// stand for themselves, the kanji between them share the rest
// (真っ赤 まっか → 真 ま, っ, 赤 か; お父さん → お, 父 とう, さ, ん).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kanasoe {

struct ReadingPiece {
  int Begin = 0;  // code units into the word
  int End = 0;
  std::u16string Reading;
};

// Whether `c` is kana that reads as itself (hiragana, katakana, ー), so that a
// reading can be matched against it literally. ヵ and ヶ are not: they read か,
// が or こ.
bool IsLiteralKana(char16_t c);

// The pieces of `word` with their share of `reading` (hiragana), left to
// right and covering the word. When the reading cannot be split in exactly
// one way, the whole word is one piece.
std::vector<ReadingPiece> AlignReading(std::u16string_view word, std::u16string_view reading);
// The same into `pieces`, whose storage is reused: for a caller that aligns
// every word it reads.
void AlignReading(std::u16string_view word, std::u16string_view reading,
                  std::vector<ReadingPiece>& pieces);

}  // namespace kanasoe
