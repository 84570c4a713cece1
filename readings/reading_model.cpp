/*
 * Picks the weight table for the sources in use, scores a run's candidates with it, turns the
 * scores into probabilities and packs the ranked list into a RunChoice. RankCandidates has to run
 * before MakeChoice, which takes the first element as the winner without looking at the others'
 * probabilities. Feature names, enum values and weights share one index order.
 */
#include "readings/reading_model.h"

#include <algorithm>
#include <cmath>

#include "readings/error_model.h"
#include "readings/reading_model_weights.h"

namespace kanasoe {

namespace {

// The same list expands into the Feature enum, so a name's position here is its feature's index.
constexpr std::string_view kNames[] = {
#define KANASOE_FEATURE(name) #name,
#include "readings/reading_features.inc"
#undef KANASOE_FEATURE
};
static_assert(std::size(kNames) == kFeatureCount);
static_assert(std::size(reading_weights::kIpadic) == kFeatureCount &&
                  std::size(reading_weights::kIpadicEdict) == kFeatureCount &&
                  std::size(reading_weights::kIpadicUnidic) == kFeatureCount &&
                  std::size(reading_weights::kAll) == kFeatureCount &&
                  std::size(reading_weights::kIpadicGlosses) == kFeatureCount &&
                  std::size(reading_weights::kIpadicEdictGlosses) == kFeatureCount &&
                  std::size(reading_weights::kIpadicUnidicGlosses) == kFeatureCount &&
                  std::size(reading_weights::kAllGlosses) == kFeatureCount,
              "the weight tables were trained on another feature list");

}  // namespace

std::string_view FeatureName(std::uint16_t feature) {
  return feature < kFeatureCount ? kNames[feature] : std::string_view();
}

const ReadingModel& ModelFor(bool unidic, bool edict, bool glosses) {
  using namespace reading_weights;
  static const ReadingModel kModels[8] = {
      {kIpadic, &ErrorModelFor(false, false)},
      {kIpadicEdict, &ErrorModelFor(false, true)},
      {kIpadicUnidic, &ErrorModelFor(true, false)},
      {kAll, &ErrorModelFor(true, true)},
      {kIpadicGlosses, &ErrorModelFor(false, false)},
      {kIpadicEdictGlosses, &ErrorModelFor(false, true)},
      {kIpadicUnidicGlosses, &ErrorModelFor(true, false)},
      {kAllGlosses, &ErrorModelFor(true, true)},
  };
  // The row order above must match this sum: glosses and UniDic without EDICT give 4 + 2 + 0 = 6,
  // kIpadicUnidicGlosses. Glosses don't affect the error model, so rows 4 to 7 repeat those of 0
  // to 3.
  return kModels[(glosses ? 4 : 0) + (unidic ? 2 : 0) + (edict ? 1 : 0)];
}

bool GlossesPay(bool unidic, bool edict) {
  using namespace reading_weights;
  static constexpr bool kPays[4] = {kIpadicGlossesKept, kIpadicEdictGlossesKept,
                                    kIpadicUnidicGlossesKept, kAllGlossesKept};
  // Indexed like the lower two bits in ModelFor.
  return kPays[(unidic ? 2 : 0) + (edict ? 1 : 0)];
}

double Score(const FeatureVector& features, const float* weights) {
  double sum = 0;
  // An index outside the list adds nothing instead of reading past the weights.
  for (const auto& [feature, value] : features)
    if (feature < kFeatureCount) sum += weights[feature] * value;
  return sum;
}

void RankCandidates(std::vector<ReadingCandidate>& candidates, const ReadingModel& model) {
  if (candidates.empty()) return;
  // The scores are kept in Probability until they become probabilities.
  double top = 0;  // the "none of these" option scores 0
  for (ReadingCandidate& c : candidates) {
    c.Probability = Score(c.Features, model.Weights);
    top = std::max(top, c.Probability);
  }
  // Subtracting the top score keeps every exponent at 0 or below, so exp cannot overflow. Scores 2
  // and 0 give a sum of 0.135 + 1 + 0.135 = 1.27 and probabilities 0.79 and 0.11; the missing 0.11
  // is the "none of these" share.
  double sum = std::exp(0 - top);
  for (ReadingCandidate& c : candidates) sum += (c.Probability = std::exp(c.Probability - top));
  for (ReadingCandidate& c : candidates) c.Probability /= sum;
  // Ties keep the sources' order (IPADIC first). A handful of candidates:
  // sorted by insertion, which needs no buffer (std::stable_sort takes one).
  for (size_t i = 1; i < candidates.size(); ++i)
    for (size_t j = i; j > 0 && candidates[j].Probability > candidates[j - 1].Probability; --j)
      std::swap(candidates[j], candidates[j - 1]);
}

RunChoice MakeChoice(const std::vector<ReadingCandidate>& ranked, const ReadingModel& model,
                     const RunFacts& facts) {
  RunChoice choice;
  if (ranked.empty()) return choice;
  choice.Reading = ranked.front().Reading;
  choice.Probability = ranked.front().Probability;
  for (const ReadingCandidate& c : ranked)
    choice.Alternatives.push_back({c.Reading, c.Probability, c.Sources});
  // Without an error model the choice keeps ErrorProbability 0 and is not uncertain; a value equal
  // to MarkAbove isn't marked either.
  if (model.Errors) {
    choice.ErrorProbability = ErrorProbability(ranked, facts, *model.Errors);
    choice.Uncertain = choice.ErrorProbability > model.Errors->MarkAbove;
  }
  return choice;
}

}  // namespace kanasoe
