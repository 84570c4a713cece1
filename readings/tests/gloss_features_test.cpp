// The gloss table as a source of candidates and its features' values, over
// the sample made from data/gloss-sample (田舎: いなか×3 でんしゃ×1, seen 5;
// 今日: こんにち×1, seen 4).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "readings/candidate_sources.h"
#include "readings/gloss_table.h"
#include "readings/reading_candidates.h"
#include "readings/reading_model.h"
#include "readings/reading_model_weights.h"

namespace kanasoe {
namespace {

const std::string kSample = std::string(KANASOE_TEST_DATA) + "/gloss-sample.kgt";

// An analysis that read the run as a single word. The trailing text is appended as it stands, so
// it has to be hiragana already for FullReading to be a reading.
AnalysisView Reads(std::u16string_view reading, std::u16string_view trailing) {
  AnalysisView view;
  view.Present = view.Read = true;
  view.Reading = reading;
  view.FullReading = std::u16string(reading) + std::u16string(trailing);
  view.Words = 1;
  return view;
}

// The gloss features of each candidate, by name.
std::map<std::string, float> GlossFeaturesOf(const ReadingCandidate& c) {
  // Keyed by name, so the order of a candidate's features does not matter. Were a feature listed
  // twice, the later value would replace the earlier one unnoticed.
  std::map<std::string, float> out;
  for (const auto& [feature, value] : c.Features) {
    const std::string name(FeatureName(feature));
    if (name.starts_with("gloss_")) out[name] = value;
  }
  return out;
}

// Compares the kanji's reading without the trailing text. The pointer leads into the list, so it
// lasts only until the list is rebuilt; null means that the reading was not offered.
const ReadingCandidate* Find(const std::vector<ReadingCandidate>& list, std::u16string_view r) {
  const auto it = std::find_if(list.begin(), list.end(),
                               [&](const ReadingCandidate& c) { return c.Reading == r; });
  return it == list.end() ? nullptr : &*it;
}

class GlossFeatures : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = GlossTable::Map(kSample);
    // A fatal failure here keeps the test body from running, so the tests may use the table
    // without checking it. The fixture owns it; the runs only borrow the pointer.
    ASSERT_TRUE(table_);
  }
  std::unique_ptr<GlossTable> table_;
};

TEST_F(GlossFeatures, TheTableOffersItsReadingsWithTheirEvidence) {
  struct Case {
    const char* What;
    // IpadicReading is what the analysis is made to say, Candidate the reading looked up in the
    // resulting list. Where they differ, the candidate has to come from the table.
    std::u16string_view Kanji, IpadicReading, Candidate;
    // Scales the features ending in _literary: a share of 0.75 in a text at 0.5 gives
    // gloss_share_literary 0.375. At 0 those features are left out altogether.
    float Literary;
    unsigned Sources;
    // The complete set, not a selection. 田舎 was glossed 4 times of 5, a high rate, and 3 of those
    // 4 say いなか, a share of 0.75; 今日 was glossed once of 4, a middle rate.
    std::map<std::string, float> Expected;
  };
  // A run missing from the table gets no gloss feature at all, not even gloss_known, whatever the
  // text's literary value.
  const std::map<std::string, float> none;
  const Case cases[] = {
      {"the most glossed reading of a run glossed at most of its appearances, offered by IPADIC "
       "too",
       u"田舎", u"いなか", u"いなか", 0, kSourceIpadic | kSourceGlosses,
       {{"gloss_known", 1}, {"gloss_has", 1}, {"gloss_top", 1}, {"gloss_share", 0.75f},
        {"gloss_n2", 1}, {"gloss_rate_high", 1}, {"gloss_top_rate_high", 1}}},
      {"a reading glossed once, offered by IPADIC too, in a literary text", u"田舎", u"でんしゃ",
       u"でんしゃ", 0.5f, kSourceIpadic | kSourceGlosses,
       {{"gloss_known", 1}, {"gloss_has", 1}, {"gloss_share", 0.25f}, {"gloss_n1", 1},
        {"gloss_rate_high", 1}, {"gloss_share_literary", 0.125f}}},
      {"the most glossed reading, which no other source offers, in a literary text", u"田舎",
       u"でんしゃ", u"いなか", 0.5f, kSourceGlosses,
       {{"gloss_known", 1}, {"gloss_has", 1}, {"gloss_top", 1}, {"gloss_share", 0.75f},
        {"gloss_n2", 1}, {"gloss_rate_high", 1}, {"gloss_top_rate_high", 1}, {"gloss_only", 1},
        {"gloss_only_rate_high", 1}, {"gloss_only_literary", 0.5f}, {"gloss_top_literary", 0.5f},
        {"gloss_share_literary", 0.375f}}},
      {"the most glossed reading in a literary text", u"田舎", u"いなか", u"いなか", 0.5f,
       kSourceIpadic | kSourceGlosses,
       {{"gloss_known", 1}, {"gloss_has", 1}, {"gloss_top", 1}, {"gloss_share", 0.75f},
        {"gloss_n2", 1}, {"gloss_rate_high", 1}, {"gloss_top_rate_high", 1},
        {"gloss_top_literary", 0.5f}, {"gloss_share_literary", 0.375f}}},
      {"a run glossed now and then, read otherwise by IPADIC", u"今日", u"きょう", u"きょう", 0.25f,
       kSourceIpadic,
       {{"gloss_known", 1}, {"gloss_known_not_has", 1}, {"gloss_not_has_literary", 0.25f}}},
      {"its gloss, which no other source offers", u"今日", u"きょう", u"こんにち", 0, kSourceGlosses,
       {{"gloss_known", 1}, {"gloss_has", 1}, {"gloss_top", 1}, {"gloss_share", 1}, {"gloss_n1", 1},
        {"gloss_rate_mid", 1}, {"gloss_top_rate_mid", 1}, {"gloss_only", 1},
        {"gloss_only_rate_mid", 1}}},
      {"a run never glossed", u"田舎者", u"いなかもの", u"いなかもの", 0.5f, kSourceIpadic, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    RunContext run;
    run.Kanji = c.Kanji;
    run.Trailing = u"に";
    // Only this analysis and the table are filled in, so the expected sources can name no others.
    run.Ipadic = Reads(c.IpadicReading, run.Trailing);
    run.Literary = c.Literary;
    run.Glosses = table_.get();
    std::vector<ReadingCandidate> list;
    BuildCandidates(run, list);
    const ReadingCandidate* candidate = Find(list, c.Candidate);
    ASSERT_TRUE(candidate);
    EXPECT_EQ(candidate->Sources, c.Sources);
    EXPECT_EQ(candidate->FullReading, std::u16string(c.Candidate) + u"に");
    const auto got = GlossFeaturesOf(*candidate);
    // Equal sizes rule out features nobody expected; the loop below then finds missing ones and
    // wrong values. Neither check would do alone.
    ASSERT_EQ(got.size(), c.Expected.size());
    for (const auto& [name, value] : c.Expected) {
      ASSERT_TRUE(got.contains(name)) << name;
      EXPECT_FLOAT_EQ(got.at(name), value) << name;
    }
  }
}

// A reading glossed once that is not the most glossed joins no list alone.
TEST_F(GlossFeatures, AReadingGlossedOnceIsNoCandidateOfItsOwn) {
  // でんしゃ has one gloss against three for いなか, so it is left out. こんにち for 今日 also has just one,
  // but it is that run's most glossed reading and is therefore offered.
  RunContext run;
  run.Kanji = u"田舎";
  run.Trailing = u"に";
  run.Ipadic = Reads(u"いなか", run.Trailing);
  run.Glosses = table_.get();
  std::vector<ReadingCandidate> list;
  BuildCandidates(run, list);
  // The table and IPADIC agree on いなか, which gives one candidate carrying both source bits and not
  // two entries.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Reading, u"いなか");
  EXPECT_EQ(list[0].Sources, kSourceIpadic | kSourceGlosses);
}

// Without the table no candidate comes from it and none has its features:
// the candidates are those of the program before it, and the tables
// trained without it serve.
TEST_F(GlossFeatures, WithoutTheTableTheCandidatesAreAsBefore) {
  RunContext run;
  run.Kanji = u"田舎";
  run.Trailing = u"に";
  run.Ipadic = Reads(u"でんしゃ", run.Trailing);
  std::vector<ReadingCandidate> without, with;
  BuildCandidates(run, without);
  ASSERT_EQ(without.size(), 1u);
  EXPECT_TRUE(GlossFeaturesOf(without[0]).empty());
  // The run is otherwise unchanged, so every difference between the two lists is due to the table.
  run.Glosses = table_.get();
  BuildCandidates(run, with);
  ASSERT_EQ(with.size(), 2u);  // いなか joins from the table
  EXPECT_EQ(with[0].Reading, u"でんしゃ");
  // A reading too weak to join by itself is still credited to the table once another source offers
  // it. It keeps its place, and the table's own いなか comes after it.
  EXPECT_EQ(with[0].Sources, kSourceIpadic | kSourceGlosses);
  EXPECT_EQ(with[1].Reading, u"いなか");
  EXPECT_EQ(with[1].Sources, kSourceGlosses);

  for (bool unidic : {false, true})
    for (bool edict : {false, true}) {
      // Pointers are compared, not numbers: each set of sources must have separate tables with and
      // without glosses. Leaving out the third argument has to mean without.
      EXPECT_NE(ModelFor(unidic, edict, false).Weights, ModelFor(unidic, edict, true).Weights);
      EXPECT_EQ(ModelFor(unidic, edict).Weights, ModelFor(unidic, edict, false).Weights);
    }
  EXPECT_EQ(ModelFor(true, true, false).Weights, reading_weights::kAll);
  EXPECT_EQ(ModelFor(true, true, true).Weights, reading_weights::kAllGlosses);
  // The tables without the file never weigh its features.
  for (const float* weights : {reading_weights::kIpadic, reading_weights::kIpadicEdict,
                               reading_weights::kIpadicUnidic, reading_weights::kAll})
    for (int f = 0; f < kFeatureCount; ++f) {
      if (!FeatureName(f).starts_with("gloss_")) continue;
      // A zero weight keeps a gloss feature from moving the score, even if a candidate carries one
      // while such a table is in use.
      EXPECT_EQ(weights[f], 0.0f) << FeatureName(f);
    }
}

}  // namespace
}  // namespace kanasoe
