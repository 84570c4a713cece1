// What the reading chooser decided for one kanji run: the reading, how sure
// the model is, and the other readings the sources offered.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kanasoe {

// Where a reading came from; a reading offered by several sources has several bits.
enum ReadingSource : std::uint8_t {
  kSourceIpadic = 1,
  kSourceUnidic = 2,
  kSourceEdict = 4,
  kSourceUserDictionary = 8,
  kSourceDocument = 16,  // the document's own ruby, or the user's choice in it
  kSourceGlosses = 32,   // the readings printed over the run in the training texts
};

// "IPADIC", "UniDic", "EDICT", "user dictionary", "the document", "glosses": one name
// per bit set, in that order.
std::vector<std::string_view> ReadingSourceNames(unsigned sources);

struct ReadingAlternative {
  std::u16string Reading;  // of the run's kanji, hiragana
  double Probability = 0;
  unsigned Sources = 0;
};

struct RunChoice {
  // Where the run's kanji start in the input line (UTF-16 code units) and how many there are.
  int Offset = 0;
  int Length = 0;
  std::u16string Reading;  // the reading written, "?" when none
  double Probability = 1;  // the model's probability for Reading
  // How likely Reading is wrong (readings/error_model.h): 1 for "?", 0 for a
  // reading not chosen among the sources'.
  double ErrorProbability = 0;
  // Likely enough wrong to deserve a second look.
  bool Uncertain = false;
  // Every reading offered, the chosen one first, most likely first.
  std::vector<ReadingAlternative> Alternatives;
};

}  // namespace kanasoe
