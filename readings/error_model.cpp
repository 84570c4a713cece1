/*
 * Turns a ranked candidate list and the facts of its kanji run into a probability that the top
 * reading is wrong. TextTally::Describe adds to the run what earlier runs of the text showed,
 * FactsOf reduces its kanji to counts, ErrorFeatures makes these and the candidates' probabilities
 * into numbers, and ErrorProbability weighs them with a model from ErrorModelFor. The tally is the
 * one state carried from run to run, so a run is to be described before it is counted. The rarity
 * bins and the dense weights are caches built on first use.
 */
#include "readings/error_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "readings/kanji_grades.h"
#include "readings/reading_choice.h"
#include "readings/reading_model.h"
// The tables name the features of both lists above.
#include "readings/error_model_weights.h"

namespace kanasoe {

namespace {

// The same list makes the ErrorFeature enum in the header, so a name's position here is its
// feature's index.
constexpr std::string_view kNames[] = {
#define KANASOE_ERROR_FEATURE(name) #name,
#include "readings/error_features.inc"
#undef KANASOE_ERROR_FEATURE
};
static_assert(std::size(kNames) == kErrorFeatureCount);

// A sum of 0 gives 0.5 and one of 2 about 0.88; a very negative sum makes the exponential infinite
// and the result 0.
double Logistic(double x) { return 1 / (1 + std::exp(-x)); }

// A span of candidate weights laid out by feature, made once per thread for
// each table met (a handful): a candidate's few features then each find
// their weight at once.
const std::array<float, kFeatureCount>& DenseWeights(std::span<const ErrorWeight> weights) {
  struct Entry {
    const ErrorWeight* Data;
    std::size_t Size;
    std::array<float, kFeatureCount> Dense;
  };
  // Entries are found by the address and length of the span, not its contents, so the weights must
  // stay in place unchanged while the thread lives. Holding each entry by pointer keeps the
  // references already returned valid when the vector grows.
  thread_local std::vector<std::unique_ptr<Entry>> made;
  for (const auto& e : made)
    if (e->Data == weights.data() && e->Size == weights.size()) return e->Dense;
  auto e = std::make_unique<Entry>(Entry{weights.data(), weights.size(), {}});
  // Weights listed twice for one feature add up, and a feature beyond the array is dropped.
  for (const ErrorWeight& w : weights)
    if (w.Feature < kFeatureCount) e->Dense[w.Feature] += w.Weight;
  made.push_back(std::move(e));
  return made.back()->Dense;
}

// The sum before the logistic step. There is no separate intercept: the run feature kE_bias, which
// is 1 for a non-empty list, carries it. Without a rival the Rival weights add nothing.
double Score(const ErrorPart& part, const std::array<float, kErrorFeatureCount>& run,
             const ReadingCandidate& chosen,
             const ReadingCandidate* rival) {
  double sum = 0;
  for (const ErrorWeight& w : part.Run)
    if (w.Feature < run.size()) sum += w.Weight * run[w.Feature];
  auto weigh = [&](std::span<const ErrorWeight> weights, const ReadingCandidate& c) {
    const std::array<float, kFeatureCount>& dense = DenseWeights(weights);
    for (const auto& [feature, value] : c.Features)
      if (feature < kFeatureCount) sum += dense[feature] * value;
  };
  weigh(part.Chosen, chosen);
  if (rival) weigh(part.Rival, *rival);
  return sum;
}

}  // namespace

int KanjiRarity(char16_t kanji) {
  // One byte per code unit, made once: a look-up per kanji of every run read.
  static const std::array<std::uint8_t, 0x10000> kBinOf = [] {
    std::array<std::uint8_t, 0x10000> bins;
    // Kanji in none of the lists keep this value, one past the last bin, and so count as the
    // rarest.
    bins.fill(static_cast<std::uint8_t>(kRarityBins));
    for (int bin = 0; bin < kRarityBins; ++bin)
      for (char16_t c : error_weights::kKanjiByRarity[bin]) bins[c] = static_cast<std::uint8_t>(bin);
    return bins;
  }();
  return kBinOf[kanji];
}

std::string_view ErrorFeatureName(std::uint16_t feature) {
  return feature < kErrorFeatureCount ? kNames[feature] : std::string_view();
}

RunFacts FactsOf(std::u16string_view kanji, float rareShare, int seenBefore) {
  RunFacts facts;
  facts.RareShare = rareShare;
  facts.SeenBefore = seenBefore;
  for (char16_t c : kanji) {
    if (c >= 0xDC00 && c <= 0xDFFF) continue;  // counted with its high half
    ++facts.Kanji;
    const int grade = KanjiGrade(c);
    const int rarity = KanjiRarity(c);
    facts.Rarest = std::max(facts.Rarest, rarity);
    // With four bins this counts bin 3 and the unlisted value 4.
    facts.VeryRare += rarity >= kRarityBins - 1;
    // Grade 0 means outside the table and leaves HighestGrade alone: grades 2, 6 and 0 give
    // Outside 1 and HighestGrade 6.
    if (grade == 0) ++facts.Outside;
    else if (grade > facts.HighestGrade) facts.HighestGrade = grade;
  }
  return facts;
}

std::array<float, kErrorFeatureCount> ErrorFeatures(const std::vector<ReadingCandidate>& ranked,
                                                    const RunFacts& facts) {
  std::array<float, kErrorFeatureCount> f{};
  // Even the bias stays 0 here; the lines below need a first candidate.
  if (ranked.empty()) return f;
  const double p1 = ranked[0].Probability;
  // A lone candidate has a runner-up of 0, so its margin is its whole probability.
  const double p2 = ranked.size() > 1 ? ranked[1].Probability : 0;
  double offered = 0;
  for (const ReadingCandidate& c : ranked) offered += c.Probability;
  const unsigned sources = ranked[0].Sources;
  const int n = static_cast<int>(ranked.size());
  const int kanji = facts.Kanji;
  f[kE_bias] = 1;
  f[kE_p_chosen] = p1;
  // These steps overlap: 0.7 sets below80 and below95 but not below50, so their weights add up as
  // the probability falls.
  f[kE_p_below50] = p1 < 0.5;
  f[kE_p_below80] = p1 < 0.8;
  f[kE_p_below95] = p1 < 0.95;
  // The probability left to readings not offered, held at 0 when the sum comes out above 1.
  f[kE_p_none] = std::max(0.0, 1 - offered);
  f[kE_margin] = p1 - p2;
  f[kE_margin_below20] = p1 - p2 < 0.2;
  f[kE_margin_below50] = p1 - p2 < 0.5;
  f[kE_candidates1] = n == 1;
  f[kE_candidates2] = n == 2;
  f[kE_candidates3p] = n >= 3;
  f[kE_has_rival] = n > 1;
  f[kE_chosen_by_ipa] = (sources & kSourceIpadic) != 0;
  f[kE_chosen_by_uni] = (sources & kSourceUnidic) != 0;
  f[kE_chosen_by_edict] = (sources & kSourceEdict) != 0;
  // True when exactly one source bit is set: clearing the lowest bit leaves nothing, as 4 & 3 is 0
  // while 6 & 5 is 4.
  f[kE_chosen_by_one] = sources != 0 && (sources & (sources - 1)) == 0;
  f[kE_kanji1] = kanji <= 1;
  f[kE_kanji2] = kanji == 2;
  f[kE_kanji3] = kanji == 3;
  f[kE_kanji4p] = kanji >= 4;
  f[kE_outside_any] = facts.Outside > 0;
  f[kE_outside_all] = kanji > 0 && facts.Outside == kanji;
  f[kE_outside_share] = kanji > 0 ? static_cast<float>(facts.Outside) / kanji : 0;
  // Grades 1 and 2, and a run with no graded kanji, set neither this nor the next feature.
  f[kE_grade_mid] = facts.HighestGrade >= 3 && facts.HighestGrade <= 4;
  f[kE_grade_high] = facts.HighestGrade >= 5;
  f[kE_doc_rare] = facts.RareShare;
  f[kE_doc_rare_high] = facts.RareShare >= 0.1f;
  f[kE_outside_in_rare_doc] = facts.Outside > 0 ? facts.RareShare : 0;
  f[kE_first_in_text] = facts.SeenBefore == 0;
  // A run seen more than three times sets neither this nor kE_first_in_text, which makes it the
  // baseline.
  f[kE_seen_few] = facts.SeenBefore >= 1 && facts.SeenBefore <= 3;
  f[kE_first_outside] = facts.SeenBefore == 0 && facts.Outside > 0;
  // Bin 0, the most common kanji, sets none of these four.
  f[kE_rarest1] = facts.Rarest == 1;
  f[kE_rarest2] = facts.Rarest == 2;
  f[kE_rarest3] = facts.Rarest == 3;
  f[kE_rarest4] = facts.Rarest == 4;
  f[kE_very_rare2p] = facts.VeryRare >= 2;
  f[kE_first_very_rare] = facts.SeenBefore == 0 && facts.Rarest >= kRarityBins - 1;
  return f;
}

float RareShare(long rareRuns, long runs) {
  // Smoothed, so that the first runs of a text do not decide its style.
  return static_cast<float>(rareRuns) / static_cast<float>(runs + 20);
}

// Call this before Count for the same run, or the run is counted among those before it and no
// longer looks new.
void TextTally::Describe(RunContext& run) const {
  run.RareShare = RareShare(rareRuns_, runs_);
  const auto it = seen_.find(std::u16string(run.Kanji));
  run.SeenBefore = it == seen_.end() ? 0 : it->second;
}

// When the map is full, runs already held go on being counted, while a new one is still described
// as seen 0 times. The totals behind RareShare keep growing either way.
void TextTally::Count(const RunContext& run, const RunFacts& facts) {
  ++runs_;
  rareRuns_ += facts.Outside > 0;
  const auto it = seen_.find(std::u16string(run.Kanji));
  if (it != seen_.end()) ++it->second;
  else if (seen_.size() < kSeenHeld) seen_.emplace(run.Kanji, 1);
}

const ErrorModel& ErrorModelFor(bool unidic, bool edict) {
  using namespace error_weights;
  // The order of the rows is the index computed below: UniDic adds 2 and EDICT 1, so UniDic
  // without EDICT takes row 2.
  static const ErrorModel kModels[4] = {
      {{kIpadicGlossed, kIpadicGlossedChosen, kIpadicGlossedRival},
       {kIpadicWrong, kIpadicWrongChosen, kIpadicWrongRival},
       kIpadicMarkAbove},
      {{kIpadicEdictGlossed, kIpadicEdictGlossedChosen, kIpadicEdictGlossedRival},
       {kIpadicEdictWrong, kIpadicEdictWrongChosen, kIpadicEdictWrongRival},
       kIpadicEdictMarkAbove},
      {{kIpadicUnidicGlossed, kIpadicUnidicGlossedChosen, kIpadicUnidicGlossedRival},
       {kIpadicUnidicWrong, kIpadicUnidicWrongChosen, kIpadicUnidicWrongRival},
       kIpadicUnidicMarkAbove},
      {{kAllGlossed, kAllGlossedChosen, kAllGlossedRival},
       {kAllWrong, kAllWrongChosen, kAllWrongRival},
       kAllMarkAbove},
  };
  return kModels[(unidic ? 2 : 0) + (edict ? 1 : 0)];
}

double ErrorProbability(const std::vector<ReadingCandidate>& ranked, const RunFacts& facts,
                        const ErrorModel& model) {
  // With nothing offered no reading can be right, so the error is certain.
  if (ranked.empty()) return 1;
  const auto run = ErrorFeatures(ranked, facts);
  const ReadingCandidate* rival = ranked.size() > 1 ? &ranked[1] : nullptr;
  // The second factor holds only for glossed runs, hence the product: 0.6 for a gloss and 0.5 for
  // a wrong reading give 0.3.
  return Logistic(Score(model.Glossed, run, ranked[0], rival)) *
         Logistic(Score(model.Wrong, run, ranked[0], rival));
}

}  // namespace kanasoe
