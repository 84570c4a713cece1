// What the readings stage reads with: the MeCab dictionaries, EDICT, the
// gloss table and an
// observer of the runs (readings/reading_stage.h).
#pragma once

#include <functional>
#include <string>

#include "readings/reading_candidates.h"

namespace kanasoe {

class Edict;
class GlossTable;

// Sees every run the stage reads in context, before its candidates are
// built (for the tool that gathers training rows).
using RunObserver = std::function<void(const RunContext&)>;

// What the stage reads with.
struct ReadingSources {
  std::string Dictionary;        // the MeCab dictionary folder (IPADIC or UniDic)
  std::string SecondDictionary;  // a second opinion's folder, or empty for none
  // EDICT: Words when given, else the program's shared table (SharedEdict,
  // read at the first run) when UseSharedEdict, else none.
  const Edict* Words = nullptr;
  bool UseSharedEdict = true;
  // The training texts' glosses: Glosses when given, else the program's
  // shared table (SharedGlossTable) when UseSharedGlosses, else none.
  const GlossTable* Glosses = nullptr;
  bool UseSharedGlosses = true;
  RunObserver Observer;
};

}  // namespace kanasoe
