#include "engine/reading_resolution.h"

#include <algorithm>

#include "readings/kana_readings.h"

namespace kanasoe {

namespace {

// `choice`, when given, gets how the service chose (asked only in context).
HRESULT Ask(IFELanguage& service, const std::u16string& text, int lineOffset,
            std::u16string& reading, RunChoice* choice = nullptr) {
  return lineOffset >= 0 ? service.GetPhoneticAt(text, lineOffset, reading, choice)
                         : service.GetPhonetic(text, 1, -1, reading);
}

std::u16string Failed(int& RubiErrCount) {
  ++RubiErrCount;
  return kFailedReading;
}

std::u16string Resolve(IFELanguage& service, const KanjiRun& run, int& RubiErrCount,
                       int lineOffset, RunChoice* choice) {
  const std::u16string& text = run.KanjiString;
  const size_t L = text.size();
  const size_t K = static_cast<size_t>(std::max(run.KanjiCount, 0));

  std::u16string reading;
  if (Ask(service, text.substr(0, kMaxRequest), lineOffset, reading, choice) != S_OK)
    return Failed(RubiErrCount);
  if (K >= L) return reading;

  // Cut the reading back to the kanji when it ends with the trailing text itself.
  const std::u16string trailing = text.substr(K);
  const size_t tail = std::min(trailing.size(), reading.size());
  if (reading.compare(reading.size() - tail, tail, trailing) == 0)
    return reading.substr(0, reading.size() - tail);

  // Otherwise (katakana read as hiragana, say) find the reading of the start of
  // the trailing text inside the whole reading, after the kanji's share.
  const std::u16string retry = trailing.substr(0, kMaxRetryRequest);
  std::u16string retryReading;
  const int retryOffset = lineOffset >= 0 ? lineOffset + static_cast<int>(K) : -1;
  if (Ask(service, retry, retryOffset, retryReading) != S_OK) return Failed(RubiErrCount);

  const size_t m = retryReading.size();
  for (size_t j = K + 1; j + m <= reading.size() + 1; ++j) {  // j is 1-based
    if (reading.compare(j - 1, m, retryReading) == 0) return reading.substr(0, j - 1);
  }
  return Failed(RubiErrCount);
}

}  // namespace

std::u16string ResolveReading(IFELanguage& service, const KanjiRun& run, int& RubiErrCount,
                              int lineOffset, RunChoice* choice) {
  std::u16string reading = Resolve(service, run, RubiErrCount, lineOffset, choice);
  // A reading is kana, never empty: rather the failure mark than a wrong one.
  if (reading != kFailedReading && !IsKanaReading(reading)) reading = Failed(RubiErrCount);
  if (!choice) return reading;
  if (reading == kFailedReading) {
    choice->Probability = 0;
    choice->ErrorProbability = 1;
    choice->Uncertain = true;
  } else if (choice->Alternatives.empty()) {
    // A service that does not say how it chose: its one reading, sure of it.
    choice->Alternatives.push_back({reading, 1.0, 0});
    choice->Probability = 1.0;
  }
  choice->Reading = reading;
  return reading;
}

}  // namespace kanasoe
