// Which columns of a MeCab dictionary's features hold what. IPADIC and UniDic
// lay their features out differently (IPADIC's katakana reading is column 7,
// UniDic's orthographic kana column 20) and name parts of speech differently;
// the dictionary's own dicrc says which one it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kanasoe {

struct DictionaryLayout {
  enum Family { kIpadic, kUnidic };
  Family Kind = kIpadic;
  // The column holding the reading as written (katakana): IPADIC's reading,
  // UniDic's kana (not its pronunciation, which has ワ for は).
  int ReadingField = 7;
  // How many columns a known word has; unknown words have fewer.
  int FeatureCount = 9;
  // Feature prefixes of numerals (一, 百), counters (本, 人) and proper nouns.
  std::string NumeralPos = "名詞,数,";
  std::string CounterPos = "名詞,接尾,助数詞,";
  // Nouns that count as counters too (UniDic's 分, 歩), or empty.
  std::string CounterLikePos;
  std::string ProperNounPos = "名詞,固有名詞,";

  // "IPADIC" or "UniDic", for messages and the About box.
  std::string_view Name() const { return Kind == kUnidic ? "UniDic" : "IPADIC"; }
};

DictionaryLayout IpadicLayout();
DictionaryLayout UnidicLayout(int readingField = 20, int featureCount = 29);

// The layout a dicrc declares: UniDic when it names a `kana` column (in its
// column list or a labelled output format) or an output format of the unidic
// family; otherwise IPADIC, taking the reading column from its yomi format
// (column 7 when it declares none).
DictionaryLayout LayoutFromDicrc(std::string_view dicrc);

// The layout of the dictionary in folder `dir` (its dicrc); nothing, with
// `error` saying why, when it has no dicrc that can be read.
std::optional<DictionaryLayout> DetectDictionaryLayout(const std::string& dir,
                                                       std::string* error = nullptr);

}  // namespace kanasoe
