// The candidate readings of one kanji run, gathered from every source
// (readings/candidate_sources.h) with the general features the model weighs:
// which sources offer a reading, how each analysis cuts the run, the kind of
// word, the words around it, EDICT's view of the whole run and of words it may
// be with other okurigana, the glosses printed over it in the training texts,
// the style of the text so far.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "readings/part_of_speech.h"
#include "readings/reading_choice.h"

namespace kanasoe {

class DocumentEvidence;
class Edict;
class GlossTable;

// What one dictionary's analysis says about the run.
struct AnalysisView {
  bool Present = false;  // the dictionary is in use
  bool Read = false;     // it gave a reading of the request
  std::u16string Reading;      // of the run's kanji
  std::u16string FullReading;  // of the whole request (kanji and trailing text)
  bool Uncut = false;          // Reading could not be cut from FullReading exactly
  int Words = 0;               // words overlapping the run's kanji
  bool IntoOkurigana = false;  // the last of them runs on past the kanji
  bool StartsBefore = false;   // the first of them starts before the run
  WordClass Class = kWordOther;
  bool Numeral = false;
  bool RuleChanged = false;  // a reading rule changed one of the words
  WordOrigin Origin = kOriginOther;
  float Cost = 0;  // mean word cost of the words, in units of 10,000
  NeighbourClass Next = kNeighbourNone;      // the word after those words
  NeighbourClass Previous = kNeighbourNone;  // the word before them
};

struct RunContext {
  std::u16string_view Kanji;     // the run's kanji
  std::u16string_view Trailing;  // the text after them in the request
  char16_t Before = 0;           // the character before the run in its line, 0 at its start
  AnalysisView Ipadic;
  AnalysisView Unidic;
  const Edict* Words = nullptr;  // EDICT, or null when absent
  const GlossTable* Glosses = nullptr;  // the training texts' glosses, or null when absent
  float Literary = 0;            // 0..1: how much of the text so far is written in literary forms
  float RareShare = 0;  // 0..1: how many runs of the text so far have kanji outside the school grades
  int SeenBefore = 0;   // how many runs of the text so far had these kanji
  const DocumentEvidence* Document = nullptr;  // what the document says, gathered ahead
  // Readings of the run made of a glossed base's reading at its start or end
  // and the first analysis's reading of the rest (人気者 with 人気《ひとけ》:
  // ひとけ + もの), as the run's reading and the request's.
  std::vector<std::pair<std::u16string, std::u16string>> GlossedParts;
};

using FeatureVector = std::vector<std::pair<std::uint16_t, float>>;

struct ReadingCandidate {
  std::u16string Reading;      // of the run's kanji
  std::u16string FullReading;  // of the whole request
  unsigned Sources = 0;
  FeatureVector Features;
  double Probability = 0;
};

// The candidates for the run, each with its features, in the order of the
// sources that offer them (readings/candidate_sources.h). Reuses `out`'s storage.
void BuildCandidates(const RunContext& run, std::vector<ReadingCandidate>& out);

}  // namespace kanasoe
