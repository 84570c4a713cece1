// What the document says about a run's base: its own ruby over that base or
// an overlapping one, the readings chosen for it before, the user's choices;
// the summary stays bounded, and each kind of evidence reaches the candidates
// as features (and the document's own reading as a candidate of its own).
#include "readings/document_evidence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/kanji.h"
#include "readings/mecab_dictionary.h"
#include "readings/reading_model.h"
#include "readings/reading_stage.h"

namespace kanasoe {
namespace {

float FeatureOf(const ReadingCandidate& c, Feature feature) {
  for (const auto& [f, v] : c.Features)
    if (f == feature) return v;
  return 0;
}

const ReadingCandidate* CandidateOf(const std::vector<ReadingCandidate>& list,
                                    std::u16string_view reading) {
  for (const ReadingCandidate& c : list)
    if (c.Reading == reading) return &c;
  return nullptr;
}

TEST(DocumentEvidence, CountsEachKindOfEvidencePerBaseAndReading) {
  DocumentEvidence e;
  const TextGloss line1[] = {{u"人気", u"ひとけ"}, {u"洋琴", u"ピアノ"}};
  e.Gather(u"人気《ひとけ》のない洋琴《ピアノ》", line1);
  const TextGloss line2[] = {{u"人気", u"ひとけ"}, {u"人気", u"にんき"}, {u"人気", u"漢字"}};
  e.Gather(u"…", line2);
  e.NoteChoice(u"人気", u"にんき");
  e.NoteChoice(u"人気", u"にんき");
  e.NoteUserChoice(u"人気", u"ひとけ");

  const DocumentEvidence::Base* base = e.Find(u"人気");
  ASSERT_TRUE(base);
  EXPECT_EQ(base->Glossed, 3u);  // a reading with a kanji in it is no gloss
  EXPECT_EQ(base->Chosen, 2u);
  EXPECT_EQ(base->UserChosen, 1u);
  const auto* hitoke = base->Find(u"ひとけ");
  const auto* ninki = base->Find(u"にんき");
  ASSERT_TRUE(hitoke && ninki);
  EXPECT_EQ(hitoke->Glossed, 2u);
  EXPECT_EQ(hitoke->UserChosen, 1u);
  EXPECT_EQ(ninki->Glossed, 1u);
  EXPECT_EQ(ninki->Chosen, 2u);
  // A gloss in katakana is kept as the reading it is, in hiragana.
  ASSERT_TRUE(e.Find(u"洋琴"));
  EXPECT_TRUE(e.Find(u"洋琴")->Find(u"ぴあの"));
  EXPECT_FALSE(e.Find(u"人"));
  EXPECT_TRUE(e.HasGlosses());
}

TEST(DocumentEvidence, FindsTheGlossedBasesARunOverlaps) {
  DocumentEvidence e;
  const TextGloss ruby[] = {{u"人気", u"ひとけ"}, {u"大学生", u"だいがくせい"}, {u"日", u"ひ"}};
  e.Gather(u"", ruby);
  struct Case {
    const char16_t* Run;
    std::u16string Glossed;  // the overlapping base's reading
    bool Inner, AtStart, AtEnd;
  } cases[] = {
      {u"人気者", u"ひとけ", true, true, false},         // the gloss's base starts the run
      {u"不人気", u"ひとけ", true, false, true},         // ... ends it
      {u"大学", u"だいがくせい", false, true, false},    // the run starts a glossed base
      {u"学生", u"だいがくせい", false, false, true},    // ... ends one
      {u"毎日曜", u"ひ", true, false, false},            // the gloss's base inside the run
  };
  std::vector<DocumentEvidence::Overlap> found;
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);  // the case's place in the table
    e.FindOverlaps(c.Run, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].Glossed->Find(c.Glossed));
    EXPECT_EQ(found[0].Glossed, e.Find(found[0].Base));
    EXPECT_EQ(found[0].Inner, c.Inner);
    EXPECT_EQ(found[0].AtStart, c.AtStart);
    EXPECT_EQ(found[0].AtEnd, c.AtEnd);
  }
  e.FindOverlaps(u"人気", found);  // the base itself is no overlap
  EXPECT_TRUE(found.empty());
  e.FindOverlaps(u"東京", found);
  EXPECT_TRUE(found.empty());
}

TEST(DocumentEvidence, KeepsABoundedSummary) {
  DocumentEvidence e;
  std::u16string base = u"一二";
  for (size_t i = 0; i < DocumentEvidence::kMaxBases + 100; ++i) {
    base[0] = static_cast<char16_t>(u'一' + i % 20000);
    base[1] = static_cast<char16_t>(u'一' + i / 20000);
    e.NoteChoice(base, u"いち");
  }
  EXPECT_EQ(e.BaseCount(), DocumentEvidence::kMaxBases);
  // Full, it goes on counting the bases it holds, and a base its readings.
  e.NoteChoice(u"一一", u"いちいち");
  EXPECT_EQ(e.Find(u"一一")->Chosen, 2u);
  for (const char16_t* r : {u"あ", u"い", u"う", u"え", u"お"}) e.NoteChoice(u"一一", r);
  EXPECT_EQ(e.Find(u"一一")->Readings.size(), DocumentEvidence::kMaxReadings);
}

// Each feature's value for a candidate, from evidence made by hand and an
// analysis made by hand: IPADIC offers にんき for 人気 (and 人気者 にんきもの).
TEST(DocumentEvidence, GivesEachCandidateItsFeatures) {
  struct Case {
    const char* Why;
    std::vector<TextGloss> Ruby;
    std::vector<std::pair<std::u16string, std::u16string>> Chosen, UserChosen;
    std::u16string Run, IpadicReading, Candidate;
    std::vector<std::pair<Feature, float>> Expected;  // the document's features, all of them
  } cases[] = {
      {"no evidence: none of the document's features",
       {}, {}, {}, u"人気", u"にんき", u"にんき", {}},
      {"the document's gloss of the base, which no dictionary offers: a candidate of its own",
       {{u"人気", u"ひとけ"}}, {}, {}, u"人気", u"にんき", u"ひとけ",
       {{kF_src_doc, 1}, {kF_doc_gloss, 1}, {kF_doc_gloss_share, 1}}},
      {"the base glossed with another reading",
       {{u"人気", u"ひとけ"}}, {}, {}, u"人気", u"にんき", u"にんき", {{kF_doc_gloss_other, 1}}},
      {"glossed twice, once with the candidate",
       {{u"人気", u"ひとけ"}, {u"人気", u"にんき"}}, {}, {}, u"人気", u"にんき", u"にんき",
       {{kF_doc_gloss, 1}, {kF_doc_gloss_share, 0.5f}}},
      {"a shorter glossed base starting the run, the candidate starting with its gloss",
       {{u"人気", u"にんき"}}, {}, {}, u"人気者", u"にんきもの", u"にんきもの",
       {{kF_doc_part, 1}}},
      {"a shorter glossed base starting the run, read otherwise",
       {{u"人気", u"ひとけ"}}, {}, {}, u"人気者", u"にんきもの", u"にんきもの",
       {{kF_doc_part_other, 1}}},
      {"the run ends a longer glossed base and the candidate ends its gloss",
       {{u"不人気", u"ふにんき"}}, {}, {}, u"人気", u"にんき", u"にんき", {{kF_doc_part, 1}}},
      {"chosen three times before, twice with the candidate",
       {}, {{u"人気", u"にんき"}, {u"人気", u"にんき"}, {u"人気", u"ひとけ"}}, {}, u"人気",
       u"にんき", u"にんき", {{kF_doc_chosen, 2.0f / 3}, {kF_doc_chosen_many, 2.0f / 3 * 3 / 8}}},
      {"chosen before, never with the candidate",
       {}, {{u"人気", u"ひとけ"}}, {}, u"人気", u"にんき", u"にんき", {{kF_doc_chosen_none, 1}}},
      {"the user chose the candidate",
       {}, {}, {{u"人気", u"にんき"}}, u"人気", u"にんき", u"にんき",
       {{kF_doc_user, 1}, {kF_doc_gloss, 1}, {kF_doc_gloss_share, 1}}},
      {"the user chose another reading, which the document then offers",
       {}, {}, {{u"人気", u"ひとけ"}}, u"人気", u"にんき", u"にんき",
       {{kF_doc_user_other, 1}, {kF_doc_gloss_other, 1}}},
      {"the user chose the reading the text glossed once otherwise",
       {{u"人気", u"にんき"}}, {}, {{u"人気", u"ひとけ"}}, u"人気", u"にんき", u"ひとけ",
       {{kF_src_doc, 1}, {kF_doc_gloss, 1}, {kF_doc_gloss_share, 0.5f}, {kF_doc_user, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    DocumentEvidence e;
    e.Gather(u"", c.Ruby);
    for (const auto& [base, reading] : c.Chosen) e.NoteChoice(base, reading);
    for (const auto& [base, reading] : c.UserChosen) e.NoteUserChoice(base, reading);
    RunContext run;
    run.Kanji = c.Run;
    run.Ipadic.Present = run.Ipadic.Read = true;
    run.Ipadic.Reading = run.Ipadic.FullReading = c.IpadicReading;
    run.Ipadic.Words = 1;
    run.Document = &e;
    std::vector<ReadingCandidate> list;
    BuildCandidates(run, list);
    const ReadingCandidate* candidate = CandidateOf(list, c.Candidate);
    ASSERT_TRUE(candidate);
    for (int f = kF_src_doc; f <= kF_doc_user_other; ++f) {
      float expected = 0;
      for (const auto& [feature, value] : c.Expected)
        if (feature == f) expected = value;
      EXPECT_FLOAT_EQ(FeatureOf(*candidate, static_cast<Feature>(f)), expected) << FeatureName(f);
    }
  }
}

// Through the stage with the real IPADIC: a gloss in a line offered ahead
// reaches a run read before that line, a gloss of the line in hand reaches its
// runs, and each run's choice counts for the runs of its base after it.
TEST(DocumentEvidence, ReachesTheRunsThroughTheStage) {
  std::vector<std::vector<ReadingCandidate>> seen;
  ReadingSources sources;
  sources.Dictionary = DefaultMeCabDictionaryDir();
  sources.UseSharedEdict = false;
  sources.Observer = [&](const RunContext& run) {
    seen.emplace_back();
    BuildCandidates(run, seen.back());
  };
  auto stage = ReadingStage::Create(std::move(sources));
  ASSERT_TRUE(stage && stage->Ok());
  const TextGloss ahead[] = {{u"人気", u"ひとけ"}};
  const std::u16string first = u"駅前は人気がない。", second = u"人気《ひとけ》のない道。";
  bool offered = false;
  if (stage->ReadsAhead()) {
    offered = stage->Offer(first);
    offered = offered && stage->Offer(second, ahead);
  }
  stage->BeginLine(first);
  std::u16string reading;
  ASSERT_TRUE(stage->ReadAt(u"駅前は", 0, reading, nullptr));
  ASSERT_TRUE(stage->ReadAt(u"人気がない。", 3, reading, nullptr));
  ASSERT_EQ(seen.size(), 2u);
  // On one processor nothing is offered ahead, and the gloss comes with its line.
  const ReadingCandidate* hitoke = CandidateOf(seen[1], u"ひとけ");
  EXPECT_EQ(hitoke != nullptr, offered);
  if (hitoke) {
    EXPECT_EQ(FeatureOf(*hitoke, kF_doc_gloss), 1);
  }

  stage->BeginLine(second, offered ? std::span<const TextGloss>{} : std::span(ahead));
  stage->BeginLine(u"人気がない。人気がない。");
  ASSERT_TRUE(stage->ReadAt(u"人気がない。", 0, reading, nullptr));
  ASSERT_TRUE(stage->ReadAt(u"人気がない。", 6, reading, nullptr));
  ASSERT_EQ(seen.size(), 4u);
  hitoke = CandidateOf(seen[2], u"ひとけ");
  ASSERT_TRUE(hitoke);
  EXPECT_EQ(FeatureOf(*hitoke, kF_doc_gloss), 1);
  EXPECT_EQ(FeatureOf(*hitoke, kF_src_doc), 1);
  // Two runs of 人気 chosen before the last: its candidates see their choices.
  const DocumentEvidence::Base* base = stage->Evidence().Find(u"人気");
  ASSERT_TRUE(base);
  EXPECT_EQ(base->Chosen, 3u);
  float shares = 0;
  for (const ReadingCandidate& c : seen[3]) shares += FeatureOf(c, kF_doc_chosen);
  EXPECT_FLOAT_EQ(shares, 1.0f);  // all chosen among its candidates

  // A run holding a glossed base at its start is offered the gloss and the
  // analysis's reading of the rest.
  const TextGloss inHand[] = {{u"外国", u"とつくに"}};
  stage->BeginLine(u"外国人だ。", inHand);
  ASSERT_TRUE(stage->ReadAt(u"外国人だ。", 0, reading, nullptr));
  const auto composed = std::find_if(seen.back().begin(), seen.back().end(), [](const auto& c) {
    return c.Reading.starts_with(u"とつくに") && c.Reading.size() > 4;
  });
  ASSERT_NE(composed, seen.back().end());
  EXPECT_EQ(composed->Sources, unsigned{kSourceDocument});
  EXPECT_EQ(composed->Reading, u"とつくにじん");
  EXPECT_EQ(FeatureOf(*composed, kF_doc_part), 1);

  // The user's choice reaches the runs after it.
  stage->NoteUserChoice(u"駅前", u"えきまえ");
  stage->BeginLine(u"駅前。");
  ASSERT_TRUE(stage->ReadAt(u"駅前。", 0, reading, nullptr));
  const ReadingCandidate* ekimae = CandidateOf(seen.back(), u"えきまえ");
  ASSERT_TRUE(ekimae);
  EXPECT_EQ(FeatureOf(*ekimae, kF_doc_user), 1);
}

}  // namespace
}  // namespace kanasoe
