// What a dictionary entry's features say of a word: its part of speech as the
// readings need it (numeral, counter, proper noun, inflecting, the class the
// model weighs), its word origin (UniDic) and whether it is literary.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "readings/dictionary_layout.h"
#include "readings/number_readings.h"

namespace kanasoe {

// Classes of the word an analysis puts at the start of the run.
enum WordClass : std::uint8_t {
  kWordNoun, kWordProperNoun, kWordVerb, kWordAdjective, kWordAdverb, kWordPrefix,
  kWordSuffix, kWordOther, kWordClassCount
};
// UniDic's word origin (goshu).
enum WordOrigin : std::uint8_t {
  kOriginNative, kOriginSino, kOriginForeign, kOriginMixed, kOriginProper, kOriginOther,
  kOriginCount
};

// What a word does besides its class: the words around a run are mostly particles.
enum WordFunction : std::uint8_t {
  kFunctionContent, kFunctionParticle, kFunctionAuxiliary, kFunctionSymbol
};

// The word after a run or before it, as the model weighs it: the particles
// that say most of the run's word one by one, the rest by class.
enum NeighbourClass : std::uint8_t {
  kNeighbourNone,  // the sentence ends there (or begins)
  kNeighbourSymbol, kNeighbourGa, kNeighbourWa, kNeighbourWo, kNeighbourNo, kNeighbourNi,
  kNeighbourMo, kNeighbourTo, kNeighbourDe, kNeighbourParticle, kNeighbourAuxiliary,
  kNeighbourNoun, kNeighbourVerb, kNeighbourAdjective, kNeighbourOther, kNeighbourClassCount
};

// The conjugation type column (文語 for literary forms) and UniDic's word
// origin column, the last ones read besides the reading's.
constexpr int kStyleField = 4;
constexpr int kOriginField = 12;

// One word of an analysed text, in code units of that text.
struct Token {
  int Begin;
  int End;
  bool HasReading;
  std::u16string Reading;  // hiragana
  Morpheme::Kind Kind = Morpheme::kOther;
  bool ProperNoun = false;
  bool Inflects = false;     // a verb or an adjective
  bool KanjiNounLike = false;  // a noun, prefix or stem
  WordClass Class = kWordOther;
  WordFunction Function = kFunctionContent;
  WordOrigin Origin = kOriginOther;
  bool Literary = false;     // a literary (classical) conjugation
  bool RuleChanged = false;  // a reading rule changed its reading
  short Cost = 0;            // the dictionary's word cost
};

// Splits the comma-separated feature string into `columns` up to field
// `last`, in one pass (a field in double quotes may hold commas: UniDic's
// conjugation types); returns the string up to the end of that field (all of
// it when it has fewer). The rest of a long feature string is never read,
// not even for its length.
std::string_view SplitFeature(const char* feature, int last,
                              std::vector<std::string_view>& columns);

// The parts of speech that inflect: verbs and adjectives.
constexpr std::string_view kVerb = "動詞,", kAdjective = "形容詞,";
constexpr size_t kInflectingPosBytes = std::max(kVerb.size(), kAdjective.size());

// Whether the word of `feature` (its first kInflectingPosBytes are enough) inflects.
inline bool Inflects(std::string_view feature) {
  return feature.starts_with(kVerb) || feature.starts_with(kAdjective);
}

// Sets the part of speech, class, origin and style of `token` from the
// dictionary's `feature` string (up to the last column split) and its
// `columns`, laid out as `layout` says.
void ClassifyWord(const DictionaryLayout& layout, std::string_view feature,
                  const std::vector<std::string_view>& columns, Token& token);

}  // namespace kanasoe
