// Words with other okurigana as a run's candidates, and the words around a
// run as the analyses see them: EDICT from a small fixture, the real IPADIC,
// and UniDic as the second dictionary where it is installed (named here,
// whatever the environment says).
#include "readings/okurigana_variants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/utf.h"
#include "readings/candidate_sources.h"
#include "readings/edict.h"
#include "readings/mecab_dictionary.h"
#include "readings/reading_model.h"
#include "readings/reading_stage.h"

namespace kanasoe {
namespace {

constexpr char kUnidic[] = "/var/lib/mecab/dic/unidic";

const Edict& Words() {
  static const Edict edict = [] {
    Edict e;
    EXPECT_TRUE(e.Load(std::string(KANASOE_TEST_DATA) + "/edict-okurigana.euc"));
    return e;
  }();
  return edict;
}

bool UnidicInstalled() { return std::filesystem::exists(std::string(kUnidic) + "/sys.dic"); }

std::string Show(const std::vector<OkuriganaVariant>& variants) {
  std::string shown;
  for (const OkuriganaVariant& v : variants)
    shown += Utf16ToUtf8(v.Reading) +
             (v.How == OkuriganaVariant::kLeftOut ? "(left out) " : "(twice) ");
  return shown;
}

TEST(EdictContinuing, ListsTheWordsOfTheKanjiWrittenOnInHiragana) {
  std::vector<std::u16string> heads;
  for (const EdictReading entry : Words().Continuing(u"確", u'ぁ', u'ゖ'))
    heads.emplace_back(entry.Headword);
  EXPECT_EQ(heads, (std::vector<std::u16string>{u"確か", u"確かめる", u"確り"}));
  EXPECT_TRUE(Words().Continuing(u"鮮", u'ぁ', u'ゖ').empty());
  EXPECT_TRUE(Edict().Continuing(u"確", u'ぁ', u'ゖ').empty());
}

struct VariantCase {
  const char16_t* Kanji;
  const char16_t* Trailing;
  // The variants expected, in order: reading, how, common, kana missing, the
  // okurigana's end kept, the text going on with the okurigana.
  std::vector<OkuriganaVariant> Expected;
};

TEST(OkuriganaVariants, FindsTheWordsWhoseOkuriganaTheTextWritesOtherwise) {
  using V = OkuriganaVariant;
  const VariantCase cases[] = {
      // 確か with its か left out; 確かめる is a verb, never left out whole.
      {u"確", u"に", {{u"たしか", V::kLeftOut, true, 1}, {u"しっかり", V::kLeftOut, false, 1}}},
      // 柔らか with ら left out and its か kept.
      {u"柔", u"かに", {{u"やわら", V::kLeftOut, true, 1, true}}},
      // The kanji's own む written again; not 寒い with い left out.
      {u"寒", u"むそうに", {{u"さむ", V::kWrittenTwice, true, 0, false, true}}},
      {u"明", u"かるい", {{u"あか", V::kWrittenTwice, true, 0, false, true, true}}},
      {u"迷", u"なら", {{u"まよい", V::kLeftOut, true, 1, false, true}}},
      // 上がる is a verb; 鮮 has no word in the fixture.
      {u"上", u"に", {}},
      {u"鮮", u"に", {}},
      // The dictionary's own spelling is no variant.
      {u"寒", u"い", {}},
  };
  std::vector<OkuriganaVariant> found;
  for (const VariantCase& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Kanji) + Utf16ToUtf8(c.Trailing));
    FindOkuriganaVariants(Words(), c.Kanji, c.Trailing, found);
    ASSERT_EQ(found.size(), c.Expected.size()) << Show(found);
    for (size_t i = 0; i < found.size(); ++i) {
      const OkuriganaVariant &got = found[i], &want = c.Expected[i];
      EXPECT_EQ(got.Reading, want.Reading);
      EXPECT_EQ(got.How, want.How);
      EXPECT_EQ(got.Common, want.Common);
      EXPECT_EQ(got.Missing, want.Missing);
      EXPECT_EQ(got.KeptEnd, want.KeptEnd);
      EXPECT_EQ(got.EndsInI, want.EndsInI);
      EXPECT_EQ(got.GoesOn, want.GoesOn);
    }
  }
}

// The stage with the real IPADIC, the fixture's EDICT and, when asked,
// UniDic; `seen` gets every run's context.
std::unique_ptr<ReadingStage> Stage(bool unidic, std::vector<RunContext>& seen,
                                    std::vector<std::u16string>& storage) {
  ReadingSources sources;
  sources.Dictionary = DefaultMeCabDictionaryDir();
  if (unidic) sources.SecondDictionary = kUnidic;
  sources.Words = &Words();
  sources.UseSharedEdict = false;
  sources.Observer = [&seen, &storage](const RunContext& run) {
    // The views point into the stage's buffers: keep copies of the texts.
    storage.emplace_back(run.Kanji);
    storage.emplace_back(run.Trailing);
    seen.push_back(run);
  };
  auto stage = ReadingStage::Create(std::move(sources));
  if (stage && !stage->Ok()) return nullptr;
  return stage;
}

std::vector<bool> DictionarySets() {
  if (UnidicInstalled()) return {false, true};
  return {false};
}

struct StageCase {
  const char16_t* Line;
  int Offset;
  const char16_t* Request;
  const char16_t* Variant;  // the variant expected among the candidates, or null for none
  // The same with UniDic too (where both read the kanji alike, none is looked for).
  const char16_t* VariantWithUnidic;
};

TEST(OkuriganaVariants, AreOfferedOnlyWhereNoAnalysisTakesTheKanaIn) {
  const StageCase cases[] = {
      {u"確に考へてゐた。", 0, u"確に", u"たしか", u"たしか"},
      // Both read 寒 as さむ already.
      {u"寒むそうに見えた。", 0, u"寒むそうに", u"さむ", nullptr},
      {u"その兆が見える。", 2, u"兆が", u"きざし", u"きざし"},
      // IPADIC reads 確か and 寒かっ: the text spells them as the dictionary does.
      {u"確かにそうだ。", 0, u"確かに", nullptr, nullptr},
      {u"今朝は寒かった。", 3, u"寒かった。", nullptr, nullptr},
  };
  for (const bool unidic : DictionarySets()) {
    SCOPED_TRACE(unidic ? "IPADIC and UniDic" : "IPADIC");
    for (const StageCase& c : cases) {
      SCOPED_TRACE(Utf16ToUtf8(c.Line));
      const char16_t* want = unidic ? c.VariantWithUnidic : c.Variant;
      std::vector<RunContext> seen;
      std::vector<std::u16string> storage;
      auto stage = Stage(unidic, seen, storage);
      ASSERT_TRUE(stage);
      stage->BeginLine(c.Line);
      std::u16string reading;
      RunChoice choice;
      ASSERT_TRUE(stage->ReadAt(c.Request, c.Offset, reading, &choice));
      ASSERT_EQ(seen.size(), 1u);
      // The candidates offered again from what the stage saw.
      RunContext run = seen.front();
      run.Kanji = storage[0];
      run.Trailing = storage[1];
      SourceViews views;
      std::vector<ReadingCandidate> list;
      OfferCandidates(run, views, list);
      const auto variant =
          std::find_if(views.Variants.begin(), views.Variants.end(),
                       [&](const OkuriganaVariant& v) { return want && v.Reading == want; });
      if (!want) {
        EXPECT_TRUE(views.Variants.empty()) << Show(views.Variants);
        continue;
      }
      ASSERT_NE(variant, views.Variants.end()) << Show(views.Variants);
      const bool offered =
          std::any_of(choice.Alternatives.begin(), choice.Alternatives.end(),
                      [&](const ReadingAlternative& a) {
                        return a.Reading == want && (a.Sources & kSourceEdict);
                      });
      EXPECT_TRUE(offered);
      // Its features say so.
      std::vector<ReadingCandidate> built;
      BuildCandidates(run, built);
      const auto candidate =
          std::find_if(built.begin(), built.end(),
                       [&](const ReadingCandidate& b) { return b.Reading == want; });
      ASSERT_NE(candidate, built.end());
      const auto has = [&](Feature f) {
        return std::any_of(candidate->Features.begin(), candidate->Features.end(),
                           [f](const auto& fv) { return fv.first == f; });
      };
      EXPECT_TRUE(has(kF_var));
      EXPECT_TRUE(has(variant->How == OkuriganaVariant::kLeftOut ? kF_var_left_out : kF_var_twice));
      EXPECT_TRUE(has(kF_var_common));
    }
  }
}

bool HasFeature(const std::vector<ReadingCandidate>& built, std::u16string_view reading,
                Feature feature) {
  for (const ReadingCandidate& c : built)
    if (c.Reading == reading)
      return std::any_of(c.Features.begin(), c.Features.end(),
                         [feature](const auto& fv) { return fv.first == feature; });
  ADD_FAILURE() << "no candidate " << Utf16ToUtf8(reading);
  return false;
}

// A variant that only goes on from an analysis's reading of the kanji is
// mostly a word with a second part in kana (花びら), and says so.
TEST(OkuriganaVariants, SayWhenTheyGoOnFromAnAnalysissReading) {
  RunContext run;
  run.Words = &Words();
  run.Kanji = u"花";
  run.Trailing = u"の";
  run.Ipadic = {.Present = true, .Read = true, .Reading = u"はな", .FullReading = u"はなの",
                .Words = 1, .Class = kWordNoun};
  std::vector<ReadingCandidate> built;
  BuildCandidates(run, built);
  EXPECT_TRUE(HasFeature(built, u"はなびら", kF_var_extends_analysis));
  EXPECT_FALSE(HasFeature(built, u"はな", kF_var));

  run.Kanji = u"確";
  run.Trailing = u"に";
  run.Ipadic.Reading = u"かく";
  run.Ipadic.FullReading = u"かくに";
  BuildCandidates(run, built);
  EXPECT_TRUE(HasFeature(built, u"たしか", kF_var));
  EXPECT_FALSE(HasFeature(built, u"たしか", kF_var_extends_analysis));

  // UniDic reads 確 as a Chinese word: the variant says so.
  run.Unidic = run.Ipadic;
  run.Unidic.Reading = u"たし";
  run.Unidic.FullReading = u"たしに";
  run.Unidic.Origin = kOriginSino;
  BuildCandidates(run, built);
  EXPECT_TRUE(HasFeature(built, u"たしか", kF_var_uni_sino));
  EXPECT_FALSE(HasFeature(built, u"たしか", kF_var_uni_native));

  // Where both analyses read the kanji alike, no variant is looked for.
  run.Unidic.Reading = run.Ipadic.Reading;
  run.Unidic.FullReading = run.Ipadic.FullReading;
  BuildCandidates(run, built);
  EXPECT_TRUE(std::none_of(built.begin(), built.end(),
                           [](const ReadingCandidate& c) { return c.Reading == u"たしか"; }));
}

struct NeighbourCase {
  const char16_t* Line;
  int Offset;
  const char16_t* Request;
  NeighbourClass Next, Previous;
};

TEST(RunNeighbours, AreTheWordsAfterAndBeforeTheRunInEachAnalysis) {
  const NeighbourCase cases[] = {
      {u"人気がない。", 0, u"人気がない。", kNeighbourGa, kNeighbourNone},
      {u"何もない。", 0, u"何もない。", kNeighbourMo, kNeighbourNone},
      {u"彼は本を読む。", 2, u"本を", kNeighbourWo, kNeighbourWa},
      {u"机の上。", 2, u"上。", kNeighbourSymbol, kNeighbourNo},
      // The word after the verb that takes in the okurigana.
      {u"手紙を書いた。", 3, u"書いた。", kNeighbourAuxiliary, kNeighbourWo},
      {u"私は東京", 2, u"東京", kNeighbourNone, kNeighbourWa},
  };
  for (const bool unidic : DictionarySets()) {
    SCOPED_TRACE(unidic ? "IPADIC and UniDic" : "IPADIC");
    for (const NeighbourCase& c : cases) {
      SCOPED_TRACE(Utf16ToUtf8(c.Line));
      std::vector<RunContext> seen;
      std::vector<std::u16string> storage;
      auto stage = Stage(unidic, seen, storage);
      ASSERT_TRUE(stage);
      stage->BeginLine(c.Line);
      std::u16string reading;
      ASSERT_TRUE(stage->ReadAt(c.Request, c.Offset, reading, nullptr));
      ASSERT_EQ(seen.size(), 1u);
      const RunContext& run = seen.front();
      EXPECT_EQ(run.Ipadic.Next, c.Next);
      EXPECT_EQ(run.Ipadic.Previous, c.Previous);
      EXPECT_EQ(run.Unidic.Present, unidic);
      if (unidic) {
        EXPECT_EQ(run.Unidic.Next, c.Next);
        EXPECT_EQ(run.Unidic.Previous, c.Previous);
      }
    }
  }
}

// Each candidate carries the words around the run as the analysis that
// offers it sees them; one no analysis offers, as IPADIC sees them.
TEST(RunNeighbours, AreFeaturesOfTheCandidatesOfEachAnalysis) {
  RunContext run;
  run.Kanji = u"人気";
  run.Trailing = u"がない";
  run.Words = &Words();
  run.Ipadic = {.Present = true, .Read = true, .Reading = u"にんき", .FullReading = u"にんきがない",
                .Words = 1, .Class = kWordNoun, .Next = kNeighbourGa, .Previous = kNeighbourNone};
  run.Unidic = {.Present = true, .Read = true, .Reading = u"じんき", .FullReading = u"じんきがない",
                .Words = 1, .Class = kWordNoun, .Next = kNeighbourParticle,
                .Previous = kNeighbourSymbol};
  std::vector<ReadingCandidate> built;
  BuildCandidates(run, built);
  const auto features = [&](std::u16string_view reading) {
    std::vector<std::string_view> names;
    for (const ReadingCandidate& c : built)
      if (c.Reading == reading)
        for (const auto& [f, value] : c.Features) {
          const std::string_view name = FeatureName(f);
          if (name.find("_next_") != name.npos || name.find("_prev_") != name.npos)
            names.push_back(name);
        }
    return names;
  };
  using Names = std::vector<std::string_view>;
  EXPECT_EQ(features(u"にんき"), (Names{"ipa_next_ga", "ipa_prev_none"}));
  EXPECT_EQ(features(u"じんき"), (Names{"uni_next_particle", "uni_prev_symbol"}));
  EXPECT_EQ(features(u"ひとけ"), (Names{"other_next_ga", "other_prev_none"}));
}

}  // namespace
}  // namespace kanasoe
