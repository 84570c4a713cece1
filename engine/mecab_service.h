// The reading service backed by MeCab with the IPADIC dictionary.
#pragma once

#include <memory>
#include <string>

#include "engine/msime.h"

namespace kanasoe {

// Debian's mecab-ipadic-utf8 folder, used when nothing else is chosen.
std::string DefaultMeCabDictionaryDir();

// The dictionary folder to use: `commandLineDir` when not empty, else the
// KANASOE_MECAB_DICDIR environment variable when set, else the default.
std::string ChooseMeCabDictionaryDir(const std::string& commandLineDir = {});

// Whether `dir` holds a MeCab dictionary that loads; `error` says why not.
bool CheckMeCabDictionary(const std::string& dir, std::string* error = nullptr);

// A service over the dictionary in `dir`; null when it cannot be loaded.
// The model is loaded once per process and dictionary and shared by every
// connection made from it.
std::unique_ptr<IFELanguage> CreateMeCabService(const std::string& dir);

}  // namespace kanasoe
