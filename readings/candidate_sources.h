// Where a run's candidate readings come from. Each source is one entry of a
// table, asked in its order (the model's ties go to the earlier source):
//   IPADIC's analysis and UniDic's (each with the reading rules applied
//   already: a reading a rule changed says so, AnalysisView::RuleChanged),
//   then EDICT's entries for the run, then EDICT's words the run may be
//   when its text writes their okurigana otherwise (okurigana_variants.h),
//   then the readings the training texts' editors printed over it
//   (readings/gloss_table.h), then the document's own readings of the run's
//   base (its ruby, the user's choices: readings/document_evidence.h).
// A source offers readings into the run's list (a reading offered twice gets
// both sources' bits) and leaves what it saw in SourceViews for the features.
// The user dictionary's words never come here: the pass writes their forms
// before it asks for a run, and kSourceUserDictionary marks them in its
// record. A new source is one more entry here, with its bit in
// ReadingSource, its view and its features.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "readings/okurigana_variants.h"
#include "readings/gloss_table.h"
#include "readings/reading_candidates.h"

namespace kanasoe {

// What EDICT says about one reading of the run.
struct EdictView {
  std::u16string Reading;
  bool Common = false;
  bool First = false;
  bool ThroughOkurigana = false;
};

// What the sources saw of the run, besides the readings they offered.
struct SourceViews {
  std::vector<EdictView> Edict;  // EDICT's readings, common ones first
  std::vector<OkuriganaVariant> Variants;  // EDICT's words with other okurigana
  GlossEntry Glosses;            // the run's glosses in the training texts, when any
};

// The run's candidate list as the sources fill it, its storage reused.
class CandidateOffers {
 public:
  explicit CandidateOffers(std::vector<ReadingCandidate>& list) : list_(list) {}
  // Adds `reading` from `source`, or the source's bit to the same reading offered before;
  // its reading of the whole request is `fullReading` followed by `fullTail`.
  void Offer(std::u16string_view reading, std::u16string_view fullReading, unsigned source,
             std::u16string_view fullTail = {});
  // Whether `reading` was offered already.
  bool Holds(std::u16string_view reading) const;
  // Cuts the list to what was offered; the candidates cut keep their storage
  // for the next run's list.
  void Finish();

 private:
  std::vector<ReadingCandidate>& list_;
  size_t used_ = 0;
};

// Offers a source's readings of `run` and leaves what it saw in `views`.
using CandidateSource = void (*)(const RunContext& run, SourceViews& views,
                                 CandidateOffers& offers);

// Every source, in the order they are asked.
extern const CandidateSource kCandidateSources[6];

// Asks every source for the run's readings: `views` and `list` hold what they
// gave (the list in the sources' order).
void OfferCandidates(const RunContext& run, SourceViews& views, std::vector<ReadingCandidate>& list);

}  // namespace kanasoe
