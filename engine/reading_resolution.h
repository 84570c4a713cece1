// Asks the reading service for a run with its trailing text and cuts the
// reading back to the kanji.
#pragma once

#include <string>

#include "engine/kanji_scanner.h"
#include "engine/msime.h"

namespace kanasoe {

// The failure mark put between the brackets when no reading is found.
inline constexpr char16_t kFailedReading[] = u"?";

// Longest request sent to the service.
constexpr int kMaxRequest = 1023;
// Longest piece of trailing text asked for on the retry.
constexpr int kMaxRetryRequest = 5;

// The reading of the run's kanji, or "?" (counted once in RubiErrCount).
// `lineOffset` is where run.KanjiString starts in the line last handed to
// the service by SetContext, or -1 when unknown. `choice`, when given, gets
// how the reading was chosen (Offset and Length are the caller's).
std::u16string ResolveReading(IFELanguage& service, const KanjiRun& run, int& RubiErrCount,
                              int lineOffset = -1, RunChoice* choice = nullptr);

}  // namespace kanasoe
