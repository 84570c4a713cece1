#include "readings/candidate_sources.h"

#include <algorithm>

#include "base/utf.h"
#include "readings/document_evidence.h"
#include "readings/edict.h"
#include "readings/kana_readings.h"

namespace kanasoe {

namespace {

void OfferAnalysis(const AnalysisView& analysis, unsigned source, CandidateOffers& offers) {
  if (analysis.Present && analysis.Read)
    offers.Offer(analysis.Reading, analysis.FullReading, source);
}

void OfferIpadic(const RunContext& run, SourceViews&, CandidateOffers& offers) {
  OfferAnalysis(run.Ipadic, kSourceIpadic, offers);
}

void OfferUnidic(const RunContext& run, SourceViews&, CandidateOffers& offers) {
  OfferAnalysis(run.Unidic, kSourceUnidic, offers);
}

// EDICT's readings of the run: through the longest headword that takes in
// some of the okurigana after it (書く, 静か) when there is one, and of the
// run alone. Common entries (marked (P)) come first, then the file's order;
// at most a few.
void LookUpEdict(const RunContext& run, std::vector<EdictView>& out) {
  out.clear();
  if (!run.Words || run.Kanji.empty()) return;
  auto add = [&](std::u16string_view given, bool common, bool okurigana) {
    // A reading with katakana or a separator (だらい・らま) as we write it.
    static thread_local std::u16string cleaned;  // reused: rarely needed
    std::u16string_view reading = given;
    if (!IsKanaReading(given)) {
      cleaned.assign(given);
      CleanSourceReading(cleaned);
      reading = cleaned;
    }
    for (EdictView& seen : out) {
      if (seen.Reading != reading) continue;
      seen.Common = seen.Common || common;
      seen.ThroughOkurigana = seen.ThroughOkurigana || okurigana;
      return;
    }
    out.push_back({std::u16string(reading), common, false, okurigana});
  };
  size_t kana = 0;
  while (kana < run.Trailing.size() && kana < 4 && IsHiragana(run.Trailing[kana])) ++kana;
  static thread_local std::u16string head;  // reused: asked at every run
  head.assign(run.Kanji);
  for (size_t k = kana; k >= 1; --k) {
    head.resize(run.Kanji.size());
    head.append(run.Trailing.substr(0, k));
    const std::u16string_view okurigana = run.Trailing.substr(0, k);
    bool found = false;
    for (const EdictReading& entry : run.Words->Readings(head)) {
      if (entry.Reading.size() <= k || !entry.Reading.ends_with(okurigana)) continue;
      add(entry.Reading.substr(0, entry.Reading.size() - k), entry.Common, true);
      found = true;
    }
    if (found) break;
  }
  for (const EdictReading& entry : run.Words->Readings(run.Kanji))
    add(entry.Reading, entry.Common, false);
  // Common ones first, each kind in its order (a stable sort of a few, in place).
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j].Common && !out[j - 1].Common; --j)
      std::swap(out[j], out[j - 1]);
  constexpr size_t kMaxReadings = 5;
  if (out.size() > kMaxReadings) out.resize(kMaxReadings);
  if (!out.empty()) out.front().First = true;
}

// The run's trailing text in hiragana, as a reading of the kanji alone is followed.
std::u16string_view TrailingReading(const RunContext& run) {
  static thread_local std::u16string trailing;  // reused: built at every run
  trailing.assign(run.Trailing);
  for (char16_t& c : trailing) c = KatakanaToHiragana(c);
  return trailing;
}

void OfferEdict(const RunContext& run, SourceViews& views, CandidateOffers& offers) {
  LookUpEdict(run, views.Edict);
  if (views.Edict.empty()) return;
  const std::u16string_view trailing = TrailingReading(run);
  for (const EdictView& view : views.Edict)
    offers.Offer(view.Reading, view.Reading, kSourceEdict, trailing);
}

// Whether an analysis takes some of the trailing kana into the run's last
// word: the text then spells the word as the dictionary does.
bool AnalysisTakesTrailing(const RunContext& run) {
  return (run.Ipadic.Present && run.Ipadic.Read && run.Ipadic.IntoOkurigana) ||
         (run.Unidic.Present && run.Unidic.Read && run.Unidic.IntoOkurigana);
}

void OfferVariants(const RunContext& run, SourceViews& views, CandidateOffers& offers) {
  views.Variants.clear();
  if (!run.Words || run.Kanji.empty() || AnalysisTakesTrailing(run)) return;
  // Where both analyses read the kanji alike a variant is seldom right, and
  // most runs are such: they are not searched.
  if (run.Ipadic.Present && run.Ipadic.Read && run.Unidic.Present && run.Unidic.Read &&
      run.Ipadic.Reading == run.Unidic.Reading)
    return;
  FindOkuriganaVariants(*run.Words, run.Kanji, run.Trailing, views.Variants);
  if (views.Variants.empty()) return;
  static thread_local std::u16string trailing;  // reused: built at many runs
  trailing.assign(run.Trailing);
  for (char16_t& c : trailing) c = KatakanaToHiragana(c);
  for (const OkuriganaVariant& variant : views.Variants)
    offers.Offer(variant.Reading, variant.Reading, kSourceEdict, trailing);
}

// The readings the document itself gives the run's base: its own ruby and
// the user's choices, offered so that the model can take one no dictionary
// has; and the run read with the gloss of a base at its start or end.
void OfferDocument(const RunContext& run, SourceViews&, CandidateOffers& offers) {
  for (const auto& [reading, full] : run.GlossedParts)
    offers.Offer(reading, full, kSourceDocument);
  const DocumentEvidence::Base* base = run.Document ? run.Document->Find(run.Kanji) : nullptr;
  if (!base || (base->Glossed == 0 && base->UserChosen == 0)) return;
  static thread_local std::u16string trailing;  // reused
  trailing.assign(run.Trailing);
  for (char16_t& c : trailing) c = KatakanaToHiragana(c);
  for (const DocumentEvidence::Reading& r : base->Readings)
    if (r.Glossed > 0 || r.UserChosen > 0) offers.Offer(r.Kana, r.Kana, kSourceDocument, trailing);
}

// The readings printed over the whole run in the training texts, most
// glossed first: often the one no dictionary offers (an author's own
// reading), as often the rarer reading of a common word, which the
// features weigh by the style of the text.
void OfferGlosses(const RunContext& run, SourceViews& views, CandidateOffers& offers) {
  views.Glosses = run.Glosses && !run.Kanji.empty() ? run.Glosses->Find(run.Kanji) : GlossEntry{};
  if (!views.Glosses.Found()) return;
  const std::u16string_view trailing = TrailingReading(run);
  for (std::size_t i = 0; i < views.Glosses.Size(); ++i) {
    // A reading glossed once that is not the run's most glossed one is
    // rarely right: it joins only a candidate another source offers.
    const GlossReading gloss = views.Glosses[i];
    if (i > 0 && gloss.Count < 2 && !offers.Holds(gloss.Reading)) continue;
    offers.Offer(gloss.Reading, gloss.Reading, kSourceGlosses, trailing);
  }
}

}  // namespace

const CandidateSource kCandidateSources[6] = {OfferIpadic, OfferUnidic,   OfferEdict,
                                              OfferVariants, OfferGlosses, OfferDocument};

namespace {
// Candidates cut from a list, their strings' and features' storage kept for
// the lists to come: a run's list grows and shrinks by one or two.
thread_local std::vector<ReadingCandidate> spareCandidates;
}  // namespace

void CandidateOffers::Offer(std::u16string_view reading, std::u16string_view fullReading,
                            unsigned source, std::u16string_view fullTail) {
  for (size_t i = 0; i < used_; ++i) {
    if (list_[i].Reading != reading) continue;
    list_[i].Sources |= source;
    return;
  }
  if (used_ == list_.size()) {
    if (spareCandidates.empty()) {
      list_.emplace_back();
    } else {
      list_.push_back(std::move(spareCandidates.back()));
      spareCandidates.pop_back();
    }
  }
  ReadingCandidate& c = list_[used_++];
  c.Reading.assign(reading);
  c.FullReading.assign(fullReading).append(fullTail);
  c.Sources = source;
  c.Features.clear();
  c.Probability = 0;
}

bool CandidateOffers::Holds(std::u16string_view reading) const {
  for (size_t i = 0; i < used_; ++i)
    if (list_[i].Reading == reading) return true;
  return false;
}

void CandidateOffers::Finish() {
  constexpr size_t kMaxSpare = 16;
  for (size_t i = used_; i < list_.size() && spareCandidates.size() < kMaxSpare; ++i)
    spareCandidates.push_back(std::move(list_[i]));
  list_.resize(used_);
}

void OfferCandidates(const RunContext& run, SourceViews& views,
                     std::vector<ReadingCandidate>& list) {
  CandidateOffers offers(list);
  for (const CandidateSource offer : kCandidateSources) offer(run, views, offers);
  offers.Finish();
}

}  // namespace kanasoe
