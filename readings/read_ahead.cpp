/*
 * Checks the process's affinity mask on Linux, otherwise the hardware thread count.
 */
#include "readings/read_ahead.h"

#include <sched.h>

namespace kanasoe {

bool CanRunInParallel() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set) >= 2;
#endif
  // An unknown count is 0, hence false.
  return std::thread::hardware_concurrency() >= 2;
}

}  // namespace kanasoe
