/*
 * Tells a failed run by its reading being exactly the failure mark.
 */
#include "engine/run_record.h"

#include "engine/reading_resolution.h"

namespace kanasoe {

bool RunRecord::Failed() const { return Reading() == kFailedReading; }

}  // namespace kanasoe
