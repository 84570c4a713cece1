// The reading service backed by MeCab: one dictionary (IPADIC or UniDic), or
// IPADIC with UniDic as a second opinion, and EDICT when it is installed; a
// learned model chooses among their readings (readings/reading_model.h).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "readings/reading_candidates.h"

#include "engine/msime.h"

namespace kanasoe {

// Debian's mecab-ipadic-utf8 folder, used when nothing else is chosen.
std::string DefaultMeCabDictionaryDir();

// Debian's unidic-mecab folder, the second dictionary when it is installed.
std::string DefaultSecondMeCabDictionaryDir();

// The dictionary folder to use: `commandLineDir` when not empty, else the
// KANASOE_MECAB_DICDIR environment variable when set, else the default.
std::string ChooseMeCabDictionaryDir(const std::string& commandLineDir = {});

// The second dictionary's folder, or empty for none: `commandLineDir` when
// not empty, else KANASOE_MECAB_SECOND_DICDIR when set (empty: none), else
// the default second dictionary when it is installed and the first
// dictionary was not named on the command line or in the environment.
std::string ChooseSecondMeCabDictionaryDir(const std::string& commandLineDir = {},
                                           const std::string& firstCommandLineDir = {});

// Whether `dir` holds a MeCab dictionary that loads; `error` says why not.
bool CheckMeCabDictionary(const std::string& dir, std::string* error = nullptr);

// "IPADIC" or "UniDic": the layout of the dictionary in `dir` (as its dicrc
// declares it); empty when it cannot be read.
std::string MeCabDictionaryName(const std::string& dir);

// A service over the dictionary in `dir`; null when it cannot be loaded.
// The model is loaded once per process and dictionary and shared by every
// connection made from it.
std::unique_ptr<IFELanguage> CreateMeCabService(const std::string& dir);

// A service that reads with `dir` and, for the runs where general signals say
// it is more likely right, with `secondDir`; with an empty `secondDir` the
// same as CreateMeCabService(dir). Null when either cannot be loaded.
std::unique_ptr<IFELanguage> CreateMeCabService(const std::string& dir,
                                                const std::string& secondDir);

// Sees every run the service reads in context, before its candidates are
// built (for the tool that gathers training rows).
using RunObserver = std::function<void(const RunContext&)>;

// The same with `observer` called for every run; `useEdict` false leaves
// EDICT out even when it is installed.
std::unique_ptr<IFELanguage> CreateMeCabService(const std::string& dir,
                                                const std::string& secondDir,
                                                RunObserver observer, bool useEdict = true);

}  // namespace kanasoe
