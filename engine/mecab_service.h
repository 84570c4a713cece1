// The reading service backed by MeCab: a thin adapter that offers the
// IFELanguage seam over the readings stage (readings/reading_stage.h): one
// dictionary (IPADIC or UniDic), or IPADIC with UniDic as a second opinion,
// and EDICT when it is installed; a learned model chooses among their
// readings (readings/reading_model.h).
#pragma once

#include <memory>
#include <string>

#include "engine/msime.h"
#include "readings/mecab_dictionary.h"
#include "readings/reading_sources.h"

namespace kanasoe {

// A service over the stage reading with `sources`; null when a dictionary
// cannot be loaded.
std::unique_ptr<IFELanguage> CreateMeCabService(ReadingSources sources);

// A service over the dictionary in `dir`; null when it cannot be loaded.
// The model is loaded once per process and dictionary and shared by every
// connection made from it.
std::unique_ptr<IFELanguage> CreateMeCabService(const std::string& dir);

// A service that reads with `dir` and, for the runs where general signals say
// it is more likely right, with `secondDir`; with an empty `secondDir` the
// same as CreateMeCabService(dir). Null when either cannot be loaded.
std::unique_ptr<IFELanguage> CreateMeCabService(const std::string& dir,
                                                const std::string& secondDir);

// The same with `observer` called for every run; `useEdict` false leaves
// EDICT out even when it is installed.
std::unique_ptr<IFELanguage> CreateMeCabService(const std::string& dir,
                                                const std::string& secondDir,
                                                RunObserver observer, bool useEdict = true);

}  // namespace kanasoe
