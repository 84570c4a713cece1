// The error model: how likely the reading chosen for a run is wrong, from what
// the chooser and the sources say of the run (the chosen reading's probability
// and its margin over the runner-up, how many readings were offered and by
// whom, every feature of the chosen reading and of the runner-up) and how rare
// the run's kanji are. It is the product of two logistic models: how likely an
// editor would gloss the run, and how likely the reading is wrong when one
// does, since the printed ruby the tables are trained on only shows the
// readings of glossed runs. A run is uncertain above a threshold chosen so that
// about a tenth of a literary text's runs are. Trained by
// scripts/train-reading-model with the reading model's tables.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "readings/reading_candidates.h"

namespace kanasoe {

// Every run-level feature of the error model, by index.
enum ErrorFeature : std::uint16_t {
#define KANASOE_ERROR_FEATURE(name) kE_##name,
#include "readings/error_features.inc"
#undef KANASOE_ERROR_FEATURE
  kErrorFeatureCount
};

std::string_view ErrorFeatureName(std::uint16_t feature);

// What the run's kanji are, apart from what the sources say of them.
struct RunFacts {
  int Kanji = 0;         // kanji in the run (a pair of surrogates is one)
  int Outside = 0;       // of them outside the school grades' table
  int HighestGrade = 0;  // the highest grade among the others, 0 for none
  // How rare the rarest of them is in the texts the model was trained on,
  // kCommonKanji (among the most common) to kRarityBins (rarer than any
  // listed), and how many are of the last two bins.
  int Rarest = 0;
  int VeryRare = 0;
  float RareShare = 0;   // RunContext::RareShare: the text's runs before it
  int SeenBefore = 0;    // RunContext::SeenBefore
};

RunFacts FactsOf(std::u16string_view kanji, float rareShare = 0, int seenBefore = 0);
inline RunFacts FactsOf(const RunContext& run) { return FactsOf(run.Kanji, run.RareShare, run.SeenBefore); }

// The run-level features of a ranked, non-empty candidate list, by ErrorFeature.
std::array<float, kErrorFeatureCount> ErrorFeatures(const std::vector<ReadingCandidate>& ranked, const RunFacts& facts);

// The bins of the trained rarity table: kCommonKanji the most common kanji;
// kRarityBins a kanji the table does not hold.
constexpr int kCommonKanji = 0;
constexpr int kRarityBins = 4;
int KanjiRarity(char16_t kanji);

// One weight: of a run-level feature (ErrorFeature) or of a candidate's (Feature).
struct ErrorWeight {
  std::uint16_t Feature;
  float Weight;
};

// A logistic model over the run's features and its first two candidates'.
struct ErrorPart {
  std::span<const ErrorWeight> Run, Chosen, Rival;
};

struct ErrorModel {
  ErrorPart Glossed;  // would an editor gloss the run
  ErrorPart Wrong;    // is the chosen reading wrong, if one did
  double MarkAbove;   // a run more likely wrong than this is uncertain
};

// What RunContext::RareShare is after `rareRuns` of `runs` runs had kanji outside the grades.
float RareShare(long rareRuns, long runs);

// What the text read so far says of its runs (RunContext::RareShare and
// SeenBefore), counted run by run. Its memory is bounded: after kSeenHeld
// different runs, new ones are no longer remembered.
class TextTally {
 public:
  static constexpr size_t kSeenHeld = 65536;
  void Describe(RunContext& run) const;
  void Count(const RunContext& run, const RunFacts& facts);

 private:
  long runs_ = 0;
  long rareRuns_ = 0;
  std::unordered_map<std::u16string, int> seen_;
};

// The table trained for the sources present.
const ErrorModel& ErrorModelFor(bool unidic, bool edict);

// The probability that the first of `ranked` (ranked, non-empty) is the wrong reading.
double ErrorProbability(const std::vector<ReadingCandidate>& ranked, const RunFacts& facts,
                        const ErrorModel& model);

}  // namespace kanasoe
