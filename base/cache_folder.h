// Where the program keeps what it can always make again.
#pragma once

#include <filesystem>

namespace kanasoe {

// $XDG_CACHE_HOME/kanasoe (an absolute XDG_CACHE_HOME only), else
// $HOME/.cache/kanasoe; empty when neither is set.
std::filesystem::path CacheFolder();

}  // namespace kanasoe
