#include "readings/reading_candidates.h"

#include <algorithm>

#include "base/utf.h"
#include "readings/candidate_sources.h"
#include "readings/reading_model.h"

namespace kanasoe {

namespace {

void Set(FeatureVector& f, Feature feature, float value = 1) {
  if (value != 0) f.emplace_back(feature, value);
}

// Katakana and the long-vowel mark, as loanwords are written.
bool IsKatakana(char16_t c) { return (c >= u'ァ' && c <= u'ヺ') || c == u'ー'; }

int LengthBucket(size_t n) { return n <= 1 ? 0 : n == 2 ? 1 : n == 3 ? 2 : 3; }

// The features of analysis `a` for a candidate it offers; `base` is its first
// feature (words1) and `other` the other analysis.
void AnalysisFeatures(const RunContext& run, const AnalysisView& a, const AnalysisView& other,
                      int base, FeatureVector& f) {
  auto at = [base](Feature offset) { return static_cast<Feature>(base + (offset - kF_ipa_words1)); };
  Set(f, at(a.Words <= 1 ? kF_ipa_words1 : a.Words == 2 ? kF_ipa_words2 : kF_ipa_words3p));
  Set(f, at(kF_ipa_okuri), a.IntoOkurigana);
  Set(f, at(kF_ipa_before), a.StartsBefore);
  static constexpr Feature kClass[kWordClassCount] = {kF_ipa_noun,   kF_ipa_proper, kF_ipa_verb,
                                                     kF_ipa_adj,    kF_ipa_adv,    kF_ipa_prefix,
                                                     kF_ipa_suffix, kF_ipa_other};
  Set(f, at(kClass[a.Class]));
  Set(f, at(kF_ipa_numeral), a.Numeral);
  Set(f, at(kF_ipa_rule), a.RuleChanged);
  Set(f, at(kF_ipa_cost), std::clamp(a.Cost, -3.0f, 3.0f));
  if (other.Present && other.Read) {
    Set(f, at(kF_ipa_fewer), a.Words < other.Words);
    Set(f, at(kF_ipa_more), a.Words > other.Words);
  }
  static constexpr Feature kLength[] = {kF_ipa_len1, kF_ipa_len2, kF_ipa_len3, kF_ipa_len4p};
  Set(f, at(kLength[LengthBucket(run.Kanji.size())]));
  Set(f, at(kF_ipa_literary), run.Literary);
  Set(f, at(kF_ipa_uncut), a.Uncut);
}

// What the training texts' glosses say of candidate `c`: whether its run was
// glossed there and with this reading, how often and how surely, how often
// the run is glossed where it appears at all, and whether no other source
// offers it. A gloss marks where a reading is unusual: over a word glossed
// at most of its appearances it is the reading, over a common word glossed
// now and then the rarer one. So the features come by how often the run is
// glossed, and again scaled by the text's literary share, so that the model
// can trust them in texts of the glossing kind and little in modern prose.
void GlossFeatures(const RunContext& run, const GlossEntry& glosses, const ReadingCandidate& c,
                   FeatureVector& f) {
  if (!glosses.Found()) return;
  Set(f, kF_gloss_known);
  std::uint32_t count = 0;
  bool top = false;
  for (std::size_t i = 0; i < glosses.Size(); ++i) {
    if (glosses[i].Reading != c.Reading) continue;
    count = glosses[i].Count;
    top = i == 0;
    break;
  }
  // Glossed at fewer than one appearance in twenty, one in three, or more.
  const double rate = static_cast<double>(glosses.Glossed()) /
                      static_cast<double>(std::max(glosses.Seen(), glosses.Glossed()));
  const int rateBucket = rate < 0.05 ? 0 : rate < 0.3 ? 1 : 2;
  const bool only = c.Sources == kSourceGlosses;
  if (only) {
    static constexpr Feature kOnlyRate[] = {kF_gloss_only_rate_low, kF_gloss_only_rate_mid,
                                            kF_gloss_only_rate_high};
    Set(f, kF_gloss_only);
    Set(f, kOnlyRate[rateBucket]);
    Set(f, kF_gloss_only_literary, run.Literary);
  }
  if (count == 0) {
    Set(f, kF_gloss_known_not_has);
    Set(f, kF_gloss_not_has_literary, run.Literary);
    return;
  }
  const float share = static_cast<float>(count) / static_cast<float>(std::max(glosses.Glossed(), count));
  static constexpr Feature kRate[] = {kF_gloss_rate_low, kF_gloss_rate_mid, kF_gloss_rate_high};
  Set(f, kF_gloss_has);
  Set(f, kF_gloss_share, share);
  Set(f, count < 2 ? kF_gloss_n1 : count < 5 ? kF_gloss_n2 : count < 20 ? kF_gloss_n5 : kF_gloss_n20);
  Set(f, kRate[rateBucket]);
  Set(f, kF_gloss_seen_often, glosses.Seen() >= 200);
  Set(f, kF_gloss_share_literary, share * run.Literary);
  if (top) {
    static constexpr Feature kTopRate[] = {kF_gloss_top_rate_low, kF_gloss_top_rate_mid,
                                           kF_gloss_top_rate_high};
    Set(f, kF_gloss_top);
    Set(f, kTopRate[rateBucket]);
    Set(f, kF_gloss_top_literary, run.Literary);
  }
}

}  // namespace

void BuildCandidates(const RunContext& run, std::vector<ReadingCandidate>& out) {
  static thread_local SourceViews views;  // reused: asked at every run
  OfferCandidates(run, views, out);
  const std::vector<EdictView>& edict = views.Edict;

  int commonReadings = 0;
  for (const EdictView& view : edict) commonReadings += view.Common;
  static constexpr Feature kRunLength[] = {kF_len1, kF_len2, kF_len3, kF_len4p};
  static constexpr Feature kOrigin[kOriginCount] = {kF_origin_native_uni, kF_origin_sino_uni,
                                                    kF_origin_foreign_uni, kF_origin_mixed_uni,
                                                    kF_origin_proper_uni, kF_origin_other_uni};
  for (ReadingCandidate& c : out) {
    FeatureVector& f = c.Features;
    const bool ipa = c.Sources & kSourceIpadic, uni = c.Sources & kSourceUnidic;
    const auto edictView = std::find_if(edict.begin(), edict.end(),
                                        [&](const EdictView& v) { return v.Reading == c.Reading; });
    const bool inEdict = edictView != edict.end();
    if (inEdict) c.Sources |= kSourceEdict;
    Set(f, kF_bias);
    Set(f, kF_src_ipa, ipa);
    Set(f, kF_src_uni, uni);
    Set(f, kF_src_edict, inEdict);
    static constexpr Feature kPattern[8] = {kF_bias,      kF_only_ipa,  kF_only_uni,
                                            kF_ipa_uni,   kF_only_edict, kF_ipa_edict,
                                            kF_uni_edict, kF_all_three};
    const unsigned pattern = (ipa ? 1 : 0) | (uni ? 2 : 0) | (inEdict ? 4 : 0);
    if (pattern) Set(f, kPattern[pattern]);
    Set(f, kRunLength[LengthBucket(run.Kanji.size())]);
    Set(f, kF_literary, run.Literary);
    const size_t perKanji = (c.Reading.size() + run.Kanji.size() - 1) / std::max<size_t>(run.Kanji.size(), 1);
    Set(f, perKanji <= 1 ? kF_kana1 : perKanji == 2 ? kF_kana2 : kF_kana3p);

    if (ipa) AnalysisFeatures(run, run.Ipadic, run.Unidic, kF_ipa_words1, f);
    else if (run.Ipadic.Present && run.Ipadic.Read) Set(f, kF_ipa_absent_from);
    // A suffix right after a word in katakana (センティナル紙 し, タイム中 ちゅう):
    // IPADIC reads loanwords' suffixes well where UniDic takes a noun.
    Set(f, kF_ipa_suffix_after_katakana,
        ipa && run.Ipadic.Class == kWordSuffix && IsKatakana(run.Before));
    if (uni) AnalysisFeatures(run, run.Unidic, run.Ipadic, kF_uni_words1, f);
    else if (run.Unidic.Present && run.Unidic.Read) Set(f, kF_uni_absent_from);
    if (run.Unidic.Present && run.Unidic.Read)
      Set(f, static_cast<Feature>(kOrigin[run.Unidic.Origin] + (uni ? 0 : 1)));

    if (run.Words) {
      Set(f, kF_edict_known, !edict.empty());
      Set(f, kF_edict_has, inEdict);
      Set(f, kF_edict_many, edict.size() > 1);
      Set(f, kF_edict_known_not_has, !edict.empty() && !inEdict);
      if (inEdict) {
        Set(f, kF_edict_common, edictView->Common);
        Set(f, kF_edict_first, edictView->First);
        Set(f, kF_edict_okuri, edictView->ThroughOkurigana);
        Set(f, kF_edict_literary, run.Literary);
        Set(f, kF_edict_only_common, edictView->Common && commonReadings == 1);
      }
    }
    GlossFeatures(run, views.Glosses, c, f);
  }
}

}  // namespace kanasoe
