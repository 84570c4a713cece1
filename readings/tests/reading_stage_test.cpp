// The readings stage over the real IPADIC, with EDICT named explicitly (the
// sample table, or none) and no second dictionary, whatever is installed.
#include "readings/reading_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/kanji.h"
#include "readings/edict.h"
#include "readings/mecab_dictionary.h"
#include "readings/reading_model.h"

namespace kanasoe {
namespace {

std::unique_ptr<ReadingStage> Stage(const Edict* words = nullptr, RunObserver observer = {}) {
  ReadingSources sources;
  sources.Dictionary = DefaultMeCabDictionaryDir();
  sources.Words = words;
  sources.UseSharedEdict = false;
  sources.Observer = std::move(observer);
  auto stage = ReadingStage::Create(std::move(sources));
  if (stage && !stage->Ok()) return nullptr;
  return stage;
}

const Edict& SampleEdict() {
  static const Edict edict = [] {
    Edict e;
    EXPECT_TRUE(e.Load(std::string(KANASOE_TEST_DATA) + "/edict-sample.euc"));
    return e;
  }();
  return edict;
}

unsigned SourcesOf(const RunChoice& choice) {
  unsigned sources = 0;
  for (const ReadingAlternative& a : choice.Alternatives) sources |= a.Sources;
  return sources;
}

TEST(ReadingStage, HandsEachRunItsOwnChoice) {
  auto stage = Stage();
  ASSERT_TRUE(stage);
  stage->BeginLine(u"漢字を書く。");
  std::u16string reading;
  RunChoice first, second;
  ASSERT_TRUE(stage->ReadAt(u"漢字を", 0, reading, &first));
  EXPECT_EQ(reading, u"かんじを");
  ASSERT_TRUE(stage->ReadAt(u"書く。", 3, reading, &second));
  EXPECT_EQ(reading, u"かく。");
  // Each choice is the caller's: the later run changes nothing of the first.
  EXPECT_EQ(first.Reading, u"かんじ");
  EXPECT_EQ(second.Reading, u"か");
  ASSERT_FALSE(first.Alternatives.empty());
  EXPECT_EQ(first.Alternatives.front().Reading, u"かんじ");
  EXPECT_EQ(first.Alternatives.front().Sources, unsigned{kSourceIpadic});
  EXPECT_GT(first.Probability, 0.0);
}

// Where nothing is chosen (kana, or a request that is not where it is said
// to be) the choice is left as the caller had it.
TEST(ReadingStage, LeavesTheChoiceAloneWhereNothingIsChosen) {
  auto stage = Stage();
  ASSERT_TRUE(stage);
  stage->BeginLine(u"漢字を書く。");
  RunChoice untouched;
  untouched.Reading = u"元のまま";
  std::u16string reading;
  ASSERT_TRUE(stage->ReadAt(u"を", 2, reading, &untouched));
  EXPECT_EQ(reading, u"を");
  ASSERT_TRUE(stage->ReadAt(u"東京", 3, reading, &untouched));  // not at 3: read alone
  EXPECT_EQ(reading, u"とうきょう");
  EXPECT_EQ(untouched.Reading, u"元のまま");
  EXPECT_TRUE(untouched.Alternatives.empty());
  EXPECT_TRUE(stage->ReadAt(u"書く", -1, reading, nullptr));
  EXPECT_EQ(reading, u"かく");
}

TEST(ReadingStage, ReadsWithTheEdictItIsGivenAndNoOther) {
  for (const Edict* words : {static_cast<const Edict*>(nullptr), &SampleEdict()}) {
    SCOPED_TRACE(words ? "sample EDICT" : "no EDICT");
    auto stage = Stage(words);
    ASSERT_TRUE(stage);
    stage->BeginLine(u"日本へ行く。");
    std::u16string reading;
    RunChoice choice;
    ASSERT_TRUE(stage->ReadAt(u"日本へ", 0, reading, &choice));
    EXPECT_EQ((SourcesOf(choice) & kSourceEdict) != 0, words != nullptr);
    EXPECT_EQ(choice.Alternatives.size(), words ? 2u : 1u);  // EDICT adds にっぽん
  }
}

// The okurigana repair: a verb written with one kana too many is read as the
// verb; a noun read on its own keeps its reading before a kana that may be a
// particle (長がいい is not 長がい).
TEST(ReadingStage, ReadsAVerbWithOneKanaTooMany) {
  struct Case {
    std::u16string line, request, kanjiReading;
  };
  const Case cases[] = {
      {u"悪るい。", u"悪るい。", u"わ"},
      {u"驚ろいて。", u"驚ろいて。", u"おど"},
      {u"長がいい。", u"長がいい。", u"ちょう"},
  };
  auto stage = Stage();
  ASSERT_TRUE(stage);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);  // the case's place in the table
    const Case& c = cases[i];
    stage->BeginLine(c.line);
    std::u16string reading;
    RunChoice choice;
    ASSERT_TRUE(stage->ReadAt(c.request, 0, reading, &choice));
    EXPECT_EQ(choice.Reading, c.kanjiReading);
  }
}

// The share of literary forms in the text so far reaches every run and its
// candidates' style features; a modern text has none.
TEST(ReadingStage, CountsTheLiteraryShareOfTheText) {
  std::vector<float> seen;
  bool featureSet = false;
  auto stage = Stage(nullptr, [&](const RunContext& run) {
    seen.push_back(run.Literary);
    std::vector<ReadingCandidate> candidates;
    BuildCandidates(run, candidates);
    for (const ReadingCandidate& c : candidates)
      for (const auto& [feature, value] : c.Features)
        if (feature == kF_literary && value == run.Literary && value > 0) featureSet = true;
  });
  ASSERT_TRUE(stage);
  auto readLine = [&](const std::u16string& line) {
    stage->BeginLine(line);
    std::u16string reading;
    for (size_t i = 0; i < line.size(); ++i)
      if (IsKanjiAt(line[i], i + 1 < line.size() ? line[i + 1] : 0) &&
          (i == 0 || !IsKanjiAt(line[i - 1], line[i])))
        stage->ReadAt(line.substr(i, 1), static_cast<int>(i), reading, nullptr);
  };
  readLine(u"今日は天気が良いので公園を散歩しました。");
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](float f) { return f == 0; }));
  for (int i = 0; i < 3; ++i)
    readLine(u"驕れる人も久しからず、ただ春の夜の夢のごとし。猛き者も遂には滅びぬ、"
             u"偏に風の前の塵に同じ。月日は百代の過客にして、行きかふ年もまた旅人なり。");
  EXPECT_GT(seen.back(), 0.0f);
  EXPECT_LE(seen.back(), 1.0f);
  EXPECT_TRUE(featureSet);
}

}  // namespace
}  // namespace kanasoe
