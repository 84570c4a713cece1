#include "readings/reading_candidates.h"

#include <algorithm>

#include "base/utf.h"
#include "readings/candidate_sources.h"
#include "readings/document_evidence.h"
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

// Whether `reading`, of a run that a glossed base overlaps, agrees with the
// gloss `gloss` where they overlap: the gloss's part of the run's reading
// (at its start, its end, or inside it), or the run's part of the gloss's.
bool AgreesWithPart(std::u16string_view reading, std::u16string_view gloss,
                    const DocumentEvidence::Overlap& o) {
  const auto [shorter, longer] = o.Inner ? std::pair(gloss, reading) : std::pair(reading, gloss);
  if (longer.size() <= shorter.size()) return false;
  if (o.AtStart) return longer.starts_with(shorter);
  if (o.AtEnd) return longer.ends_with(shorter);
  return longer.size() > 2 && longer.substr(1, longer.size() - 2).find(shorter) != longer.npos;
}

// What the document says about the candidate `c`: its own ruby over the
// run's base or over a base the run overlaps, the readings chosen for the
// base before, the user's choices.
void DocumentFeatures(const DocumentEvidence::Base* base,
                      const std::vector<DocumentEvidence::Overlap>& overlaps,
                      const ReadingCandidate& c, FeatureVector& f) {
  Set(f, kF_src_doc, c.Sources == kSourceDocument);
  if (base) {
    const DocumentEvidence::Reading* r = base->Find(c.Reading);
    // The user's choice in this document says what its own ruby says; until
    // the training rows hold users' choices, its own features learn nothing.
    if (const std::uint32_t all = base->Glossed + base->UserChosen; all > 0) {
      const std::uint32_t glossed = r ? r->Glossed + r->UserChosen : 0;
      Set(f, kF_doc_gloss, glossed > 0);
      Set(f, kF_doc_gloss_share, static_cast<float>(glossed) / static_cast<float>(all));
      Set(f, kF_doc_gloss_other, glossed == 0);
    }
    if (base->Chosen > 0) {
      const float share =
          static_cast<float>(r ? r->Chosen : 0) / static_cast<float>(base->Chosen);
      Set(f, kF_doc_chosen, share);
      Set(f, kF_doc_chosen_many, share * static_cast<float>(std::min<std::uint32_t>(base->Chosen, 8)) / 8);
      Set(f, kF_doc_chosen_none, share == 0);
    }
    if (base->UserChosen > 0) {
      const std::uint32_t chosen = r ? r->UserChosen : 0;
      Set(f, kF_doc_user, static_cast<float>(chosen) / static_cast<float>(base->UserChosen));
      Set(f, kF_doc_user_other, chosen == 0);
    }
  }
  if (overlaps.empty()) return;
  bool agrees = false;
  for (const DocumentEvidence::Overlap& o : overlaps)
    for (const DocumentEvidence::Reading& g : o.Glossed->Readings)
      agrees = agrees || (g.Glossed > 0 && AgreesWithPart(c.Reading, g.Kana, o));
  Set(f, agrees ? kF_doc_part : kF_doc_part_other);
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
  const DocumentEvidence::Base* documentBase =
      run.Document ? run.Document->Find(run.Kanji) : nullptr;
  static thread_local std::vector<DocumentEvidence::Overlap> overlaps;  // reused
  if (run.Document) run.Document->FindOverlaps(run.Kanji, overlaps);
  else overlaps.clear();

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
    DocumentFeatures(documentBase, overlaps, c, f);
    GlossFeatures(run, views.Glosses, c, f);
  }
}

}  // namespace kanasoe
