#include "readings/document_evidence.h"

#include <algorithm>

#include "base/utf.h"
#include "readings/kana_readings.h"

namespace kanasoe {

namespace {

// Bases a short stretch starts or ends, kept per stretch at most.
constexpr size_t kMaxHolders = 4;

bool SplitsPair(std::u16string_view text, size_t at) {
  return at > 0 && at < text.size() && IsLowSurrogate(text[at]);
}

}  // namespace

const DocumentEvidence::Reading* DocumentEvidence::Base::Find(std::u16string_view kana) const {
  for (const Reading& r : Readings)
    if (r.Kana == kana) return &r;
  return nullptr;
}

void DocumentEvidence::Gather(std::u16string_view, std::span<const TextGloss> ruby) {
  for (const TextGloss& gloss : ruby) Count(gloss.Base, gloss.Reading, kGlossed);
}

void DocumentEvidence::NoteChoice(std::u16string_view base, std::u16string_view reading) {
  Count(base, reading, kChosen);
}

void DocumentEvidence::NoteUserChoice(std::u16string_view base, std::u16string_view reading) {
  Count(base, reading, kUserChosen);
}

void DocumentEvidence::Count(std::u16string_view base, std::u16string_view reading, Kind kind) {
  if (base.empty() || reading.empty()) return;
  // A gloss may be written in katakana (洋琴《ピアノ》); readings are hiragana.
  // The stage's own choices are (and most runs' readings are its choices).
  kana_.assign(reading);
  if (kind != kChosen) {
    CleanSourceReading(kana_);
    if (!IsKanaReading(kana_)) return;
  }
  Base* found = const_cast<Base*>(Find(base));
  if (!found) {
    if (bases_.size() >= kMaxBases) return;  // full: the bases held go on counting
    const auto it = bases_.emplace(std::u16string(base), Base{}).first;
    found = &it->second;
    lastFound_ = found;  // the base just asked for
  }
  Base& entry = *found;
  auto r = std::find_if(entry.Readings.begin(), entry.Readings.end(),
                        [&](const Reading& seen) { return seen.Kana == kana_; });
  if (r == entry.Readings.end()) {
    if (entry.Readings.size() >= kMaxReadings) return;
    entry.Readings.push_back({kana_});
    r = entry.Readings.end() - 1;
  }
  switch (kind) {
    case kGlossed:
      ++r->Glossed;
      ++glossed_;
      // A base's edges are indexed at its first gloss.
      if (entry.Glossed++ == 0) IndexEdges(bases_.find(base)->first, entry);
      break;
    case kChosen:
      ++r->Chosen;
      ++entry.Chosen;
      break;
    case kUserChosen:
      ++r->UserChosen;
      ++entry.UserChosen;
      break;
  }
}

void DocumentEvidence::IndexEdges(const std::u16string& base, const Base& entry) {
  if (base.size() > kMaxOverlapUnits) return;
  for (size_t n = 1; n < base.size(); ++n) {
    for (const bool atStart : {true, false}) {
      const size_t from = atStart ? 0 : base.size() - n;
      if (SplitsPair(base, from) || SplitsPair(base, from + n)) continue;
      const std::u16string_view part = std::u16string_view(base).substr(from, n);
      auto it = edges_.find(part);
      if (it == edges_.end()) {
        if (edges_.size() >= kMaxBases) continue;
        it = edges_.emplace(std::u16string(part), std::vector<Holder>{}).first;
      }
      if (it->second.size() < kMaxHolders) it->second.push_back({&base, &entry, atStart});
    }
  }
}

// A run's base is asked for several times in a row (its candidates, its
// features, its choice): the last answer is kept.
const DocumentEvidence::Base* DocumentEvidence::Find(std::u16string_view base) const {
  if (lastAsked_ && lastKey_ == base) return lastFound_;
  const auto it = bases_.find(base);
  lastKey_.assign(base);
  lastAsked_ = true;
  lastFound_ = it == bases_.end() ? nullptr : &it->second;
  return lastFound_;
}

void DocumentEvidence::FindOverlaps(std::u16string_view run, std::vector<Overlap>& out) const {
  out.clear();
  if (glossed_ == 0 || run.empty() || run.size() > kMaxOverlapUnits) return;
  // The run at the start or end of a longer glossed base (the entries are the
  // bases' own, so they stay where they are while the map grows).
  if (const auto it = edges_.find(run); it != edges_.end())
    for (const Holder& h : it->second)
      out.push_back({*h.Name, h.Glossed, false, h.AtStart, !h.AtStart});
  // A glossed base inside the run: every shorter stretch of it.
  for (size_t n = run.size() - 1; n >= 1; --n) {
    for (size_t from = 0; from + n <= run.size(); ++from) {
      if (SplitsPair(run, from) || SplitsPair(run, from + n)) continue;
      const auto it = bases_.find(run.substr(from, n));
      if (it == bases_.end() || it->second.Glossed == 0) continue;
      out.push_back({it->first, &it->second, true, from == 0, from + n == run.size()});
    }
  }
}

}  // namespace kanasoe
