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

// The words around the run as `a` sees them, from `next` (the first of the
// group's features: none after the run) and the features of the word before
// after them.
void NeighbourFeatures(const AnalysisView& a, Feature next, FeatureVector& f) {
  Set(f, static_cast<Feature>(int{next} + int{a.Next}));
  Set(f, static_cast<Feature>(int{next} + int{kNeighbourClassCount} + int{a.Previous}));
}

void VariantFeatures(const RunContext& run, const ReadingCandidate& c, const OkuriganaVariant& v,
                     bool inEdict, bool first, FeatureVector& f) {
  Set(f, kF_var);
  Set(f, v.How == OkuriganaVariant::kLeftOut ? kF_var_left_out : kF_var_twice);
  Set(f, kF_var_common, v.Common);
  Set(f, kF_var_missing1, v.Missing == 1);
  Set(f, kF_var_missing2, v.Missing >= 2);
  Set(f, kF_var_kept_end, v.KeptEnd);
  Set(f, kF_var_ends_i, v.EndsInI);
  Set(f, kF_var_goes_on, v.GoesOn);
  Set(f, kF_var_first, first);
  Set(f, kF_var_also_analysis, (c.Sources & (kSourceIpadic | kSourceUnidic)) != 0);
  Set(f, kF_var_also_edict, inEdict);
  Set(f, kF_var_single, run.Kanji.size() == 1);
  Set(f, kF_var_literary, run.Literary);
  if (run.Ipadic.Present && run.Ipadic.Read) {
    Set(f, kF_var_ipa_cost, std::clamp(run.Ipadic.Cost, -3.0f, 3.0f));
    Set(f, kF_var_ipa_numeral, run.Ipadic.Numeral);
  }
  if (run.Unidic.Present && run.Unidic.Read)
    Set(f, kF_var_uni_cost, std::clamp(run.Unidic.Cost, -3.0f, 3.0f));
  // An analysis's reading of the kanji and more: mostly a word whose second
  // part is written in kana (花びら), not okurigana left out.
  const auto extends = [&](const AnalysisView& a) {
    return a.Present && a.Read && !a.Reading.empty() && c.Reading.size() > a.Reading.size() &&
           c.Reading.starts_with(a.Reading);
  };
  Set(f, kF_var_extends_analysis, extends(run.Ipadic) || extends(run.Unidic));
  // UniDic's word on the run read as a Chinese or a native word: what the
  // variant stands against.
  if (run.Unidic.Present && run.Unidic.Read) {
    Set(f, kF_var_uni_sino, run.Unidic.Origin == kOriginSino);
    Set(f, kF_var_uni_native, run.Unidic.Origin == kOriginNative);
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

    if (ipa) NeighbourFeatures(run.Ipadic, kF_ipa_next_none, f);
    if (uni) NeighbourFeatures(run.Unidic, kF_uni_next_none, f);
    if (!ipa && !uni) {
      if (run.Ipadic.Present && run.Ipadic.Read)
        NeighbourFeatures(run.Ipadic, kF_other_next_none, f);
      else if (run.Unidic.Present && run.Unidic.Read)
        NeighbourFeatures(run.Unidic, kF_other_next_none, f);
    }
    const auto variant =
        std::find_if(views.Variants.begin(), views.Variants.end(),
                     [&](const OkuriganaVariant& v) { return v.Reading == c.Reading; });
    if (variant != views.Variants.end())
      VariantFeatures(run, c, *variant, inEdict, variant == views.Variants.begin(), f);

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
  }
}

}  // namespace kanasoe
