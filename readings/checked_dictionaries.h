// Remembers the dictionary folders that passed CheckDictionaryFiles, so that
// an unchanged dictionary is walked once rather than at every start (the
// walk reads tens of megabytes). A folder is known by the identity, size and
// change times of each file the check reads, and by a digest of a sample of
// each file's bytes (all of a small one): any write to a file changes its
// change time, a file put in its place is another file, and a line made up
// to match a damaged file's times does not match its bytes, so each is
// checked again. The list is a cache: when it cannot be read or written, or
// is no regular file, the check simply runs.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace kanasoe {

using DictionaryChecker = std::function<bool(const std::string& dir, std::string* error)>;

// Whether the files in `dir` hold together, as `check` says, or as it said
// before for the very same files according to the list in `memo` (no list
// when `memo` is empty). A folder that passes is put at the head of the list,
// which keeps the last few.
bool CheckDictionaryFilesOnce(const std::string& dir, const std::filesystem::path& memo,
                              std::string* error, const DictionaryChecker& check);

// $XDG_CACHE_HOME/kanasoe/checked-dictionaries, else under $HOME/.cache;
// empty when neither is set.
std::filesystem::path DefaultCheckedDictionariesFile();

}  // namespace kanasoe
