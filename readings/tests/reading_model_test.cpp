// The reading chooser over hand-made candidates and a hand-made weight table:
// which candidate wins, how sure it is and when it is uncertain.
#include "readings/reading_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "readings/edict.h"
#include "readings/error_model.h"

namespace kanasoe {
namespace {

// A table that trusts IPADIC, trusts UniDic more on a word that runs on into
// its okurigana, and likes agreement with EDICT.
std::array<float, kFeatureCount> HandTable() {
  // The braces zero the whole table, so a feature without a weight below adds nothing to a score.
  std::array<float, kFeatureCount> w{};
  // Every hand-made candidate carries the bias, while the none option scores 0: a candidate needs
  // more than 1 from its other features to beat "none of these".
  w[kF_bias] = -1;
  w[kF_src_ipa] = 3;
  w[kF_src_uni] = 2;
  w[kF_uni_okuri] = 2;
  w[kF_edict_has] = 1.5;
  w[kF_edict_common] = 1.5;
  // Brings an IPADIC proper noun from 3 - 1 = 2 down to -0.5, below the none option.
  w[kF_ipa_proper] = -2.5;
  return w;
}

ReadingCandidate Candidate(std::u16string reading, unsigned sources,
                           std::vector<std::uint16_t> features) {
  ReadingCandidate c;
  // The text is moved into FullReading and copied from there into Reading: these candidates have
  // no okurigana, so the two are the same.
  c.Reading = c.FullReading = std::move(reading);
  c.Sources = sources;
  // With each value at 1, a score is the plain sum of the weights of the listed features.
  for (std::uint16_t f : features) c.Features.emplace_back(f, 1.0f);
  return c;
}

// An error model that holds every reading less likely than 0.7 wrong: always
// glossed, wrong by 14 - 20 p, marked above 0.5.
const ErrorModel& BelowSeventy() {
  // The tables and the model are static because the caller keeps a pointer to the model after this
  // function has returned.
  static constexpr ErrorWeight kGlossed[] = {{kE_bias, 30}};
  // The sum 14 - 20 p crosses zero at p = 0.7, where the chance of being wrong is one half. At p
  // 0.705 it is -0.1, just under the mark; at p 0.63 it is 1.4, well over it.
  static constexpr ErrorWeight kWrong[] = {{kE_bias, 14}, {kE_p_chosen, -20}};
  static const ErrorModel model{{kGlossed, {}, {}}, {kWrong, {}, {}}, 0.5};
  return model;
}

TEST(ReadingModel, TheBestScoredCandidateWinsForItsReason) {
  const auto w = HandTable();
  // The model is given a pointer to the weights, so w has to outlive it.
  const ReadingModel model{w.data(), &BelowSeventy()};
  struct Case {
    const char* Why;
    // Not const, since ranking works on the candidates in place. Their order matters too: it
    // decides between equal scores.
    std::vector<ReadingCandidate> Candidates;
    std::u16string Winner;
    bool Uncertain;
  } cases[] = {
      {"a lone IPADIC reading: 3 - 1 = 2 against the none option's 0, p 0.88: sure",
       {Candidate(u"かんじ", kSourceIpadic, {kF_bias, kF_src_ipa})},
       u"かんじ",
       false},
      {"UniDic's word runs on into the okurigana: 2 + 2 - 1 beats IPADIC's 3 - 1; p 0.705: "
       "IPADIC's reading keeps 0.26, but that is the error model's to weigh, and this one "
       "looks at the probability alone",
       {Candidate(u"あ", kSourceIpadic, {kF_bias, kF_src_ipa}),
        Candidate(u"い", kSourceUnidic, {kF_bias, kF_src_uni, kF_uni_okuri})},
       u"い",
       false},
      {"the dictionaries disagree, but IPADIC's proper noun (-0.5) is no rival to UniDic's "
       "word that EDICT lists as common (6): p 0.996 against 0.002, sure",
       {Candidate(u"なまえ", kSourceIpadic, {kF_bias, kF_src_ipa, kF_ipa_proper}),
        Candidate(u"ことば", kSourceUnidic | kSourceEdict,
                  {kF_bias, kF_src_uni, kF_uni_okuri, kF_edict_has, kF_edict_common})},
       u"ことば",
       false},
      {"IPADIC reads a name where UniDic reads a common word: p 0.63, below 0.7",
       {Candidate(u"なまえ", kSourceIpadic, {kF_bias, kF_src_ipa, kF_ipa_proper}),
        Candidate(u"ことば", kSourceUnidic, {kF_bias, kF_src_uni})},
       u"ことば",
       true},
      {"EDICT's agreement tips the balance: 2 + 1.5 - 1 beats 3 - 1, p 0.59",
       {Candidate(u"さき", kSourceIpadic, {kF_bias, kF_src_ipa}),
        Candidate(u"まえ", kSourceUnidic | kSourceEdict, {kF_bias, kF_src_uni, kF_edict_has})},
       u"まえ",
       true},
      {"a sure IPADIC reading (p 0.87) with EDICT's other common reading at 0.12: sure",
       {Candidate(u"かみ", kSourceIpadic, {kF_bias, kF_src_ipa, kF_uni_okuri}),
        Candidate(u"し", kSourceEdict, {kF_bias, kF_edict_has, kF_edict_common})},
       u"かみ",
       false},
      {"equal scores keep the sources' order, each below the threshold",
       {Candidate(u"いち", kSourceIpadic, {kF_bias, kF_src_ipa}),
        Candidate(u"に", kSourceEdict, {kF_bias, kF_edict_has, kF_edict_common})},
       u"いち",
       true},
      {"only EDICT, weakly: 0.62, below the threshold",
       {Candidate(u"よみ", kSourceEdict, {kF_bias, kF_edict_has})},
       u"よみ",
       true},
  };
  // In four of the cases the winner is listed second, so it has to win by its score and not by its
  // place.
  for (Case& c : cases) {
    SCOPED_TRACE(c.Why);
    // Ranking has to come before the choice, as it works out the probabilities that the error
    // model then weighs.
    RankCandidates(c.Candidates, model);
    // The facts are the same for each case and carry no weight in this error model, which leaves
    // the chosen probability to decide.
    const RunChoice choice = MakeChoice(c.Candidates, model, FactsOf(u"漢字"));
    EXPECT_EQ(choice.Reading, c.Winner);
    EXPECT_EQ(choice.Uncertain, c.Uncertain);
    // The flag has to agree with the model's own threshold of 0.5.
    EXPECT_EQ(choice.ErrorProbability > 0.5, c.Uncertain);
    double sum = 0;
    for (const ReadingAlternative& a : choice.Alternatives) sum += a.Probability;
    EXPECT_LT(sum, 1.0);  // the rest is "none of these"
    // The losing candidates stay in the list as alternatives, with the winner at the front.
    EXPECT_EQ(choice.Alternatives.size(), c.Candidates.size());
    EXPECT_EQ(choice.Alternatives.front().Reading, c.Winner);
  }
}

TEST(ReadingModel, ProbabilityIsASoftmaxWithANoneOption) {
  const auto w = HandTable();
  std::vector<ReadingCandidate> candidates = {
      Candidate(u"あ", kSourceIpadic, {kF_bias, kF_src_ipa}),           // score 2
      Candidate(u"い", kSourceUnidic, {kF_bias, kF_src_uni})};          // score 1
  // No error model is passed: the probabilities come from the weights alone.
  RankCandidates(candidates, {w.data()});
  // The last term is exp(0), the none option. With z about 11.11 the candidates get 0.665 and
  // 0.245, and 0.09 is left for "none of these".
  const double z = std::exp(2.0) + std::exp(1.0) + 1.0;
  EXPECT_NEAR(candidates[0].Probability, std::exp(2.0) / z, 1e-9);
  EXPECT_NEAR(candidates[1].Probability, std::exp(1.0) / z, 1e-9);
}

TEST(ReadingModel, EveryFeatureHasAName) {
  // Walks the whole range, so a feature added without a name fails here and the message gives its
  // number.
  for (int f = 0; f < kFeatureCount; ++f) EXPECT_FALSE(FeatureName(f).empty()) << f;
  EXPECT_EQ(FeatureName(kF_bias), "bias");
  // The count is one past the last feature, the first number that has to give an empty name.
  EXPECT_TRUE(FeatureName(kFeatureCount).empty());
}

TEST(ReadingModel, ShippedTablesServeEverySetOfSources) {
  Edict edict;
  // Stops the test if the sample cannot be loaded, as the candidate counts below depend on its
  // entries.
  ASSERT_TRUE(edict.Load(std::string(KANASOE_TEST_DATA) + "/edict-sample.euc"));
  for (bool unidic : {false, true})
    for (bool withEdict : {false, true}) {
      SCOPED_TRACE(std::string(unidic ? "UniDic " : "") + (withEdict ? "EDICT" : ""));
      const ReadingModel& model = ModelFor(unidic, withEdict);
      // An assertion that ends the test, because the next lines follow the pointer.
      ASSERT_NE(model.Errors, nullptr);
      // The mark has to lie strictly between 0 and 1: no probability could exceed a mark of 1.
      EXPECT_GT(model.Errors->MarkAbove, 0.0);
      EXPECT_LT(model.Errors->MarkAbove, 1.0);
      // The reading the dictionaries agree on wins over EDICT's other one.
      RunContext run;
      run.Kanji = u"日本";
      run.Trailing = u"の";
      // Reading covers the kanji alone, while FullReading runs on through the trailing の.
      const AnalysisView agreed = {.Present = true, .Read = true, .Reading = u"にほん",
                                   .FullReading = u"にほんの", .Words = 1,
                                   .Class = kWordProperNoun, .Origin = kOriginProper};
      run.Ipadic = agreed;
      if (unidic) run.Unidic = agreed;
      // A null pointer leaves EDICT out of the candidates.
      run.Words = withEdict ? &edict : nullptr;
      std::vector<ReadingCandidate> candidates;
      BuildCandidates(run, candidates);
      // IPADIC and UniDic agree on にほん and share one candidate, so UniDic does not change the
      // count. EDICT adds its other reading as the second.
      ASSERT_EQ(candidates.size(), withEdict ? 2u : 1u);
      RankCandidates(candidates, model);
      EXPECT_EQ(candidates[0].Reading, u"にほん");
      EXPECT_GT(candidates[0].Probability, 0.0);
      EXPECT_LT(candidates[0].Probability, 1.0);
      // A common word the sources agree on is no reading to check again.
      const RunChoice choice = MakeChoice(candidates, model, FactsOf(run));
      EXPECT_GT(choice.ErrorProbability, 0.0);
      EXPECT_FALSE(choice.Uncertain) << choice.ErrorProbability;
    }
}

// Candidates gathered from what the analyses say and from EDICT.
TEST(ReadingCandidates, SourcesOfferingOneReadingShareACandidate) {
  Edict edict;
  ASSERT_TRUE(edict.Load(std::string(KANASOE_TEST_DATA) + "/edict-sample.euc"));
  RunContext run;
  run.Kanji = u"日本";
  run.Trailing = u"へ";
  // The two dictionaries disagree here and EDICT lists both readings, so each candidate ends up
  // with two sources.
  run.Ipadic = {.Present = true, .Read = true, .Reading = u"にほん", .FullReading = u"にほんへ",
                .Words = 1};
  run.Unidic = {.Present = true, .Read = true, .Reading = u"にっぽん",
                .FullReading = u"にっぽんへ", .Words = 1};
  run.Words = &edict;
  std::vector<ReadingCandidate> candidates;
  BuildCandidates(run, candidates);
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0].Reading, u"にほん");
  EXPECT_EQ(candidates[0].Sources, unsigned(kSourceIpadic | kSourceEdict));
  EXPECT_EQ(candidates[1].Reading, u"にっぽん");
  EXPECT_EQ(candidates[1].Sources, unsigned(kSourceUnidic | kSourceEdict));
  // Looks for the feature's presence in the list and ignores its value.
  auto has = [](const ReadingCandidate& c, Feature f) {
    for (const auto& [feature, value] : c.Features)
      if (feature == f) return true;
    return false;
  };
  EXPECT_TRUE(has(candidates[0], kF_edict_common));  // にほん is the (P) entry
  EXPECT_TRUE(has(candidates[0], kF_edict_first));   // common entries come first
  EXPECT_FALSE(has(candidates[1], kF_edict_common));
  EXPECT_FALSE(has(candidates[1], kF_uni_absent_from));
  // UniDic reads にっぽん, so the feature marks the candidate it did not offer.
  EXPECT_TRUE(has(candidates[0], kF_uni_absent_from));

  // EDICT's word with okurigana (書く) gives the kanji's share of its reading.
  run.Kanji = u"書";
  run.Trailing = u"く。";
  // A reading that differs from EDICT's かく, so that EDICT's share has to come out as a candidate
  // of its own.
  run.Ipadic = {.Present = true, .Read = true, .Reading = u"しょ", .FullReading = u"しょく。",
                .Words = 1};
  // Clears the UniDic analysis left from 日本, which would otherwise add a candidate.
  run.Unidic = {};
  // The vector still holds the candidates of 日本. Two are expected afterwards, not four, so
  // building has to replace the old contents.
  BuildCandidates(run, candidates);
  ASSERT_EQ(candidates.size(), 2u);
  // かく without the okurigana く leaves か for the kanji; the full reading puts the trailing く。 back,
  // punctuation included.
  EXPECT_EQ(candidates[1].Reading, u"か");
  EXPECT_EQ(candidates[1].FullReading, u"かく。");
  EXPECT_EQ(candidates[1].Sources, unsigned(kSourceEdict));
  EXPECT_TRUE(has(candidates[1], kF_edict_okuri));

  // Without EDICT and with one dictionary there is one candidate.
  run.Words = nullptr;
  // しょ from IPADIC is what remains, as UniDic was cleared above.
  BuildCandidates(run, candidates);
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0].Sources, unsigned(kSourceIpadic));
}

// IPADIC's suffix right after katakana is marked, and only there.
TEST(ReadingCandidates, IpadicSuffixAfterKatakana) {
  struct Case {
    const char* Why;
    // The character just before the kanji, or 0 where the line starts with it.
    char16_t Before;
    WordClass IpadicClass;
    bool Marked;
  } cases[] = {
      {"タイム中: a suffix after katakana", u'ム', kWordSuffix, true},
      {"パーティー中: after the long-vowel mark too", u'ー', kWordSuffix, true},
      {"すべて中: after hiragana", u'て', kWordSuffix, false},
      {"at the start of the line", 0, kWordSuffix, false},
      {"a noun after katakana", u'ム', kWordNoun, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    RunContext run;
    run.Kanji = u"中";
    run.Before = c.Before;
    run.Ipadic = {.Present = true, .Read = true, .Reading = u"ちゅう", .FullReading = u"ちゅう",
                  .Words = 1, .Class = c.IpadicClass};
    // UniDic's なか differs from ちゅう, which keeps the two sources in separate candidates whose
    // features can be checked apart.
    run.Unidic = {.Present = true, .Read = true, .Reading = u"なか", .FullReading = u"なか",
                  .Words = 1, .Class = kWordNoun};
    std::vector<ReadingCandidate> candidates;
    BuildCandidates(run, candidates);
    ASSERT_EQ(candidates.size(), 2u);
    auto marked = [](const ReadingCandidate& candidate) {
      for (const auto& [feature, value] : candidate.Features)
        if (feature == kF_ipa_suffix_after_katakana) return true;
      return false;
    };
    // IPADIC's candidate comes first, so index 0 is the one that may carry the mark. Both
    // conditions are needed: a suffix after て and a noun after ム each go unmarked.
    EXPECT_EQ(marked(candidates[0]), c.Marked);
    EXPECT_FALSE(marked(candidates[1]));  // UniDic's reading never is
  }
}

}  // namespace
}  // namespace kanasoe
