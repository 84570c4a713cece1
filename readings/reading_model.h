// The learned reading chooser: a linear score per candidate (a dot product of
// its features with a weight table) and a softmax over the candidates and a
// "none of these" option scored 0, so that a lone candidate still gets an
// honest probability. The tables are trained by scripts/train-reading-model.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "readings/reading_candidates.h"

namespace kanasoe {
struct ErrorModel;
struct RunFacts;
}

namespace kanasoe {

// Every feature the candidates can carry, by index.
enum Feature : std::uint16_t {
#define KANASOE_FEATURE(name) kF_##name,
#include "readings/reading_features.inc"
#undef KANASOE_FEATURE
  kFeatureCount
};

std::string_view FeatureName(std::uint16_t feature);

struct ReadingModel {
  const float* Weights;  // kFeatureCount weights
  // How likely the choice is wrong, and when that makes it uncertain; none: never.
  const ErrorModel* Errors = nullptr;
};

// The table trained for the sources present. Without the gloss table the
// tables trained without its features serve, so that a program without
// the file reads as it did before it came.
const ReadingModel& ModelFor(bool unidic, bool edict, bool glosses = false);

// Whether the gloss table pays with these sources: where the training found
// it read either the development texts or modern text worse, the table
// without it serves and the gloss table is left out.
bool GlossesPay(bool unidic, bool edict);

double Score(const FeatureVector& features, const float* weights);

// Sets every candidate's Probability and sorts them, most likely first.
void RankCandidates(std::vector<ReadingCandidate>& candidates, const ReadingModel& model);

// The choice for a ranked, non-empty list of the readings of a run with
// `facts`: its reading, probability, alternatives, how likely it is wrong and
// whether that makes it uncertain (readings/error_model.h).
RunChoice MakeChoice(const std::vector<ReadingCandidate>& ranked, const ReadingModel& model,
                     const RunFacts& facts);

}  // namespace kanasoe
