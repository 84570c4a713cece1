/*
 * Picks a per-user cache path from the environment without creating it, skipping a variable that
 * is not absolute.
 */
#include "base/cache_folder.h"

#include <cstdlib>

namespace kanasoe {

std::filesystem::path CacheFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "kanasoe";
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return std::filesystem::path(home) / ".cache" / "kanasoe";
  return {};
}

}  // namespace kanasoe
