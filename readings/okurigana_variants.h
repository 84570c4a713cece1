// Words a run may be when its text writes their okurigana otherwise than the
// dictionaries: older texts leave some out (確に for 確か, 柔かに for
// 柔らか) or write a kana of the kanji's reading again (寒むそう for 寒い,
// 明かるい for 明るい). Only asked for a run whose trailing kana continue no
// analysis's word: where an analysis takes them in (確かに), the spelling is
// the dictionaries' own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kanasoe {

class Edict;

struct OkuriganaVariant {
  enum Kind { kLeftOut, kWrittenTwice };
  std::u16string Reading;  // of the run's kanji
  Kind How = kLeftOut;
  bool Common = false;  // EDICT marks the word (P)
  int Missing = 0;      // kana of the word's okurigana the text leaves out (kLeftOut)
  bool KeptEnd = false;  // the text keeps the okurigana's end (柔か of 柔らか)
  bool EndsInI = false;  // the word's okurigana ends in い (迷い, 寒い)
  // After the kana written twice the text goes on with the word's okurigana (明かるい).
  bool GoesOn = false;
};

// At most this many variants a run.
inline constexpr std::size_t kMaxOkuriganaVariants = 3;

// The variants of the run `kanji` followed by `trailing` (hiragana, as the
// text has it) among EDICT's words that are the run's kanji and hiragana:
// common ones first, then those that leave out fewer kana. `out` is reused.
void FindOkuriganaVariants(const Edict& words, std::u16string_view kanji,
                           std::u16string_view trailing, std::vector<OkuriganaVariant>& out);

}  // namespace kanasoe
