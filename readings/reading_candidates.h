// The candidate readings of one kanji run, gathered from every source
// (readings/candidate_sources.h) with the general features the model weighs:
// which sources offer a reading, how each analysis cuts the run, the kind of
// word, EDICT's view of the whole run, the glosses printed over it in the
// training texts, the style of the text so far.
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
  const DocumentEvidence* Document = nullptr;  // what the document says, gathered ahead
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
