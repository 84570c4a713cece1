// MeCab dictionaries: which folder to read and whether it loads (the loaded
// model itself is the analyser's, readings/analyser.h).
#pragma once

#include <string>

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

}  // namespace kanasoe
