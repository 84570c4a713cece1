// The error model over hand-made candidates and a hand-made table: what it
// reads off a run, and which run is marked and why.
#include "readings/error_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "readings/reading_model.h"

namespace kanasoe {
namespace {

// All candidates share one reading, because these tests turn only on sources, probability and
// features. Each feature gets the value 1, so its weight enters a sum unscaled.
ReadingCandidate Ranked(double probability, unsigned sources, std::vector<std::uint16_t> features) {
  ReadingCandidate c;
  c.Reading = c.FullReading = u"よみ";
  c.Sources = sources;
  c.Probability = probability;
  for (std::uint16_t f : features) c.Features.emplace_back(f, 1.0f);
  return c;
}

TEST(ErrorModel, TheRunsKanjiByTheGradeTable) {
  const RunFacts common = FactsOf(u"漢字");  // grades 3 and 1
  EXPECT_EQ(common.Kanji, 2);
  EXPECT_EQ(common.Outside, 0);
  EXPECT_EQ(common.HighestGrade, 3);
  // The first kanji takes two UTF-16 units but must count once: three kanji here, not four. The
  // highest grade then comes from 野 alone, as kanji outside the table have none to give.
  const RunFacts rare = FactsOf(u"𠮷野魑");  // a pair of surrogates, grade 2, outside
  EXPECT_EQ(rare.Kanji, 3);
  EXPECT_EQ(rare.Outside, 2);
  EXPECT_EQ(rare.HighestGrade, 2);
}

TEST(ErrorModel, TheTextsShareOfRareRunsIsSmoothedAtItsStart) {
  EXPECT_FLOAT_EQ(RareShare(0, 0), 0);
  // The three values fit rare / (runs + 20): 5 / 25 and 40 / 200 both give 0.2, and an empty text
  // gives 0 without dividing by zero.
  EXPECT_FLOAT_EQ(RareShare(5, 5), 0.2f);  // five rare runs in five: not yet a rare text
  EXPECT_FLOAT_EQ(RareShare(40, 180), 0.2f);
}

TEST(ErrorModel, TheTallyCountsTheTextsRunsAsTheyAreRead) {
  TextTally tally;
  RunContext run;
  const std::u16string_view texts[] = {u"魑魅", u"漢字", u"魑魅", u"魑魅"};
  int k = 0;
  for (std::u16string_view kanji : texts) {
    run.Kanji = kanji;
    // The order matters: Describe puts what the tally knows so far into the run, FactsOf reads it
    // from there, and Count comes last. Counting first would make a run see itself as an earlier
    // appearance.
    tally.Describe(run);
    const RunFacts facts = FactsOf(run);
    EXPECT_EQ(facts.SeenBefore, k == 2 ? 1 : k == 3 ? 2 : 0) << k;
    // The share covers the runs before this one only. At k = 3 these are 魑魅, 漢字, 魑魅, so two rare
    // ones in three; 漢字 raises the number of runs but not of rare ones.
    EXPECT_FLOAT_EQ(facts.RareShare, RareShare(k == 0 ? 0 : k == 1 ? 1 : k == 2 ? 1 : 2, k)) << k;
    tally.Count(run, facts);
    ++k;
  }
}

TEST(ErrorModel, RunFeaturesSayHowSureTheChooserIsAndWhoOffered) {
  const std::vector<ReadingCandidate> ranked = {
      Ranked(0.6, kSourceIpadic | kSourceEdict, {kF_bias}), Ranked(0.3, kSourceUnidic, {kF_bias})};
  // The two probabilities leave 0.1 for no candidate at all and a margin of 0.3 between them. One
  // kanji of the two is outside the grades, hence the share of 0.5, and the other is of grade 1,
  // too low for either grade feature.
  const auto f = ErrorFeatures(ranked, FactsOf(u"𠮷字", 0.2f));
  EXPECT_FLOAT_EQ(f[kE_bias], 1);
  EXPECT_FLOAT_EQ(f[kE_p_chosen], 0.6f);
  EXPECT_FLOAT_EQ(f[kE_p_below50], 0);
  EXPECT_FLOAT_EQ(f[kE_p_below80], 1);
  EXPECT_FLOAT_EQ(f[kE_p_none], 0.1f);
  EXPECT_FLOAT_EQ(f[kE_margin], 0.3f);
  EXPECT_FLOAT_EQ(f[kE_margin_below20], 0);
  EXPECT_FLOAT_EQ(f[kE_margin_below50], 1);
  EXPECT_FLOAT_EQ(f[kE_candidates1], 0);
  EXPECT_FLOAT_EQ(f[kE_candidates2], 1);
  EXPECT_FLOAT_EQ(f[kE_has_rival], 1);
  EXPECT_FLOAT_EQ(f[kE_chosen_by_ipa], 1);
  EXPECT_FLOAT_EQ(f[kE_chosen_by_uni], 0);
  EXPECT_FLOAT_EQ(f[kE_chosen_by_edict], 1);
  // Two sources offer the chosen reading, so it does not count as offered by one alone.
  EXPECT_FLOAT_EQ(f[kE_chosen_by_one], 0);
  EXPECT_FLOAT_EQ(f[kE_kanji2], 1);
  EXPECT_FLOAT_EQ(f[kE_outside_any], 1);
  EXPECT_FLOAT_EQ(f[kE_outside_all], 0);
  EXPECT_FLOAT_EQ(f[kE_outside_share], 0.5f);
  EXPECT_FLOAT_EQ(f[kE_grade_mid], 0);
  EXPECT_FLOAT_EQ(f[kE_grade_high], 0);
  EXPECT_FLOAT_EQ(f[kE_doc_rare], 0.2f);
  EXPECT_FLOAT_EQ(f[kE_doc_rare_high], 1);
  // This is the text's share of rare runs, passed on whole once any kanji is outside: 0.2, not 0.5
  // * 0.2. A run with none outside gets 0, as 漢字 shows next.
  EXPECT_FLOAT_EQ(f[kE_outside_in_rare_doc], 0.2f);
  EXPECT_FLOAT_EQ(ErrorFeatures(ranked, FactsOf(u"漢字", 0.2f))[kE_outside_in_rare_doc], 0);
  EXPECT_FLOAT_EQ(f[kE_first_in_text], 1);
  EXPECT_FLOAT_EQ(f[kE_first_outside], 1);
  // The third argument says that the run appeared twice before, which turns off both first-time
  // features and turns on the one for few appearances.
  const auto again = ErrorFeatures(ranked, FactsOf(u"𠮷字", 0.2f, 2));
  EXPECT_FLOAT_EQ(again[kE_first_in_text], 0);
  EXPECT_FLOAT_EQ(again[kE_seen_few], 1);
  EXPECT_FLOAT_EQ(again[kE_first_outside], 0);
  for (int k = 0; k < kErrorFeatureCount; ++k) EXPECT_FALSE(ErrorFeatureName(k).empty()) << k;
  EXPECT_EQ(ErrorFeatureName(kE_margin), "margin");
}

// Editors gloss kanji outside the school grades (-3, +4 for them); a reading
// is likely wrong when the chooser is unsure of it (2 - 6 p), more so when it
// overruled IPADIC's reading (+3 for IPADIC's runner-up) or only EDICT offers
// it (+1). Marked above 0.25.
const ErrorModel& HandModel() {
  // These two lists are indexed by the run's features (kE_), the next two by a candidate's own
  // (kF_). The two kinds of index must not be mixed in one list.
  static constexpr ErrorWeight kGlossed[] = {{kE_bias, -3}, {kE_outside_any, 4}};
  static constexpr ErrorWeight kWrong[] = {{kE_bias, 2}, {kE_p_chosen, -6}};
  static constexpr ErrorWeight kWrongChosen[] = {{kF_only_edict, 1}};
  static constexpr ErrorWeight kWrongRival[] = {{kF_src_ipa, 3}};
  // Each half holds three lists: weights for the run, for the chosen candidate and for the
  // runner-up. With no kanji outside the grades the first half gives Logistic(-3), about 0.05, so
  // such a run stays below 0.25 however doubtful its reading is.
  static const ErrorModel model{{kGlossed, {}, {}}, {kWrong, kWrongChosen, kWrongRival}, 0.25};
  return model;
}

// Worked out here so that the expected values do not come from the code under test. A sum of 0
// gives 0.5.
double Logistic(double x) { return 1 / (1 + std::exp(-x)); }

TEST(ErrorModel, MarksTheRunsAnEditorWouldGlossAndTheChooserDoubts) {
  struct Case {
    const char* Why;
    std::u16string Kanji;
    // Best first: the first is the chosen reading, the second, if there is one, the runner-up. The
    // field hides the function of the same name only inside the struct; the initialisers below
    // still call the function.
    std::vector<ReadingCandidate> Ranked;
    // The chance that an editor glosses the run times the chance that its reading is wrong, so
    // both must be fairly high for a mark. For 魑魅 read at 0.4 that is 0.731 * 0.401 = 0.293, above
    // 0.25; at 0.95 it is about 0.018.
    double Expected;
    bool Marked;
  } cases[] = {
      {"common kanji read surely: rarely glossed, rarely wrong", u"漢字",
       {Ranked(0.9, kSourceIpadic, {kF_src_ipa})}, Logistic(-3) * Logistic(2 - 5.4), false},
      {"common kanji read unsurely: likely wrong if glossed, but an editor would not gloss them",
       u"漢字", {Ranked(0.4, kSourceIpadic, {kF_src_ipa})}, Logistic(-3) * Logistic(2 - 2.4), false},
      {"kanji outside the grades read surely: glossed, but right", u"魑魅",
       {Ranked(0.95, kSourceIpadic, {kF_src_ipa})}, Logistic(1) * Logistic(2 - 5.7), false},
      {"kanji outside the grades read unsurely: marked", u"魑魅",
       {Ranked(0.4, kSourceIpadic, {kF_src_ipa})}, Logistic(1) * Logistic(2 - 2.4), true},
      {"a likely reading (0.8) that overruled IPADIC's: marked", u"魑魅",
       {Ranked(0.8, kSourceUnidic, {kF_src_uni}), Ranked(0.15, kSourceIpadic, {kF_src_ipa})},
       Logistic(1) * Logistic(2 - 4.8 + 3), true},
      {"the same, but the runner-up is EDICT's alone: not marked", u"魑魅",
       {Ranked(0.8, kSourceUnidic, {kF_src_uni}), Ranked(0.15, kSourceEdict, {kF_only_edict})},
       Logistic(1) * Logistic(2 - 4.8), false},
      {"a reading at 0.55 only EDICT offers: one more against it tips it over (0.16 else)",
       u"魑魅", {Ranked(0.55, kSourceEdict, {kF_only_edict})}, Logistic(1) * Logistic(2 - 3.3 + 1),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    const double p = ErrorProbability(c.Ranked, FactsOf(c.Kanji), HandModel());
    EXPECT_NEAR(p, c.Expected, 1e-6);
    // MakeChoice marks the same runs, and says how likely each is wrong.
    const float weights[kFeatureCount] = {};
    // The reading weights are all zero, so the result can match only if MakeChoice goes by the
    // probabilities already set on the candidates.
    const RunChoice choice = MakeChoice(c.Ranked, ReadingModel{weights, &HandModel()}, FactsOf(c.Kanji));
    EXPECT_NEAR(choice.ErrorProbability, c.Expected, 1e-6);
    EXPECT_EQ(choice.Uncertain, c.Marked);
  }
}

TEST(ErrorModel, WithoutAnErrorModelNothingIsMarked) {
  const float weights[kFeatureCount] = {};
  // The model is given without its error part. Even a reading at 0.01 that only EDICT offers then
  // gets no mark and a probability of exactly 0.
  const RunChoice choice =
      MakeChoice({Ranked(0.01, kSourceEdict, {kF_only_edict})}, ReadingModel{weights}, FactsOf(u"魑魅"));
  EXPECT_FALSE(choice.Uncertain);
  EXPECT_EQ(choice.ErrorProbability, 0);
}

TEST(ErrorModel, ShippedTablesGiveAProbabilityForEverySetOfSources) {
  const std::vector<ReadingCandidate> ranked = {Ranked(0.5, kSourceIpadic, {kF_bias, kF_src_ipa}),
                                                Ranked(0.4, kSourceEdict, {kF_bias, kF_only_edict})};
  for (bool unidic : {false, true})
    for (bool edict : {false, true}) {
      // The same candidates go to each of the four models, so one meant for no EDICT must also
      // cope with an EDICT candidate. A threshold of 1 could never be passed, since the
      // probability stays below 1.
      const ErrorModel& model = ErrorModelFor(unidic, edict);
      EXPECT_GT(model.MarkAbove, 0.0);
      EXPECT_LT(model.MarkAbove, 1.0);
      const double p = ErrorProbability(ranked, FactsOf(u"魑魅"), model);
      EXPECT_GT(p, 0.0);
      EXPECT_LT(p, 1.0);
    }
}

}  // namespace
}  // namespace kanasoe
