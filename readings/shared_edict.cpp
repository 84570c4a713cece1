// The one EDICT table a process reads, through its table file in the cache.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "base/cache_folder.h"
#include "readings/edict.h"
#include "readings/edict_table_file.h"

namespace kanasoe {

namespace {

EdictOutcome sharedOutcome;
std::atomic<bool> sharedLooked{false};

}  // namespace

std::string ChooseEdictPath() {
  if (const char* env = std::getenv("KANASOE_EDICT")) return env;
  return KANASOE_EDICT_PATH;
}

bool EdictInstalled() {
  const std::string path = ChooseEdictPath();
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

const Edict* SharedEdict() {
  static std::once_flag once;
  static const Edict* table = nullptr;
  std::call_once(once, [] {
    const std::string path = ChooseEdictPath();
    EdictOutcome outcome;
    // Released and never deleted, so the pointer stays valid until the process ends. Whatever came
    // back is kept, null included, and the open is not tried again.
    table = OpenEdict(path, EdictTableFileFor(CacheFolder(), path), outcome).release();
    sharedOutcome = std::move(outcome);
    // Stored last, so a reader that sees true through the acquire load in SharedEdictOutcome also
    // sees the finished outcome.
    sharedLooked.store(true, std::memory_order_release);
  });
  return table;
}

EdictOutcome SharedEdictOutcome() {
  // Asking does not open the table: until SharedEdict has finished its look, the answer is a
  // default outcome.
  if (!sharedLooked.load(std::memory_order_acquire)) return {};
  return sharedOutcome;
}

}  // namespace kanasoe
