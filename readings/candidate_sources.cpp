#include "readings/candidate_sources.h"

#include <algorithm>

#include "base/utf.h"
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
  auto add = [&](std::u16string reading, bool common, bool okurigana) {
    CleanSourceReading(reading);
    for (EdictView& seen : out) {
      if (seen.Reading != reading) continue;
      seen.Common = seen.Common || common;
      seen.ThroughOkurigana = seen.ThroughOkurigana || okurigana;
      return;
    }
    out.push_back({std::move(reading), common, false, okurigana});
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
      add(std::u16string(entry.Reading.substr(0, entry.Reading.size() - k)), entry.Common, true);
      found = true;
    }
    if (found) break;
  }
  for (const EdictReading& entry : run.Words->Readings(run.Kanji))
    add(std::u16string(entry.Reading), entry.Common, false);
  std::stable_sort(out.begin(), out.end(), [](const EdictView& a, const EdictView& b) {
    return a.Common > b.Common;
  });
  constexpr size_t kMaxReadings = 5;
  if (out.size() > kMaxReadings) out.resize(kMaxReadings);
  if (!out.empty()) out.front().First = true;
}

void OfferEdict(const RunContext& run, SourceViews& views, CandidateOffers& offers) {
  LookUpEdict(run, views.Edict);
  if (views.Edict.empty()) return;
  static thread_local std::u16string trailing;  // reused: built at every run
  trailing.assign(run.Trailing);
  for (char16_t& c : trailing) c = KatakanaToHiragana(c);
  for (const EdictView& view : views.Edict) offers.Offer(view.Reading, view.Reading + trailing, kSourceEdict);
}

}  // namespace

const CandidateSource kCandidateSources[3] = {OfferIpadic, OfferUnidic, OfferEdict};

void CandidateOffers::Offer(const std::u16string& reading, const std::u16string& fullReading,
                            unsigned source) {
  for (size_t i = 0; i < used_; ++i) {
    if (list_[i].Reading != reading) continue;
    list_[i].Sources |= source;
    return;
  }
  if (used_ == list_.size()) list_.emplace_back();
  ReadingCandidate& c = list_[used_++];
  c.Reading = reading;
  c.FullReading = fullReading;
  c.Sources = source;
  c.Features.clear();
  c.Probability = 0;
}

void OfferCandidates(const RunContext& run, SourceViews& views,
                     std::vector<ReadingCandidate>& list) {
  CandidateOffers offers(list);
  for (const CandidateSource offer : kCandidateSources) offer(run, views, offers);
  offers.Finish();
}

}  // namespace kanasoe
