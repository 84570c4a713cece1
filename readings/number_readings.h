// Sound changes between numerals and the counters after them, which a
// word-by-word analysis misses: 一本 いっぽん, 八百 はっぴゃく, 三百 さんびゃく,
// 二人 ふたり, 九日 ここのか.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kanasoe {

struct Morpheme {
  // kCounterLike: a noun that may count (UniDic's 分間, 歩, but also 畑).
  enum Kind { kOther, kNumeral, kCounter, kCounterLike };
  std::u16string_view Surface;  // points into the analysed text
  std::u16string Reading;  // hiragana
  Kind Type = kOther;
};

// Rewrites the readings of numerals and counters in place.
void AdjustNumberReadings(std::vector<Morpheme>& morphemes);

// Readings the dictionary prefers where a modern text almost always reads
// otherwise (日本 as にほん, not にっぽん).
void PreferCommonReadings(Morpheme& morpheme);

}  // namespace kanasoe
