#pragma once

#include "run/platform_services.h"
#include "run/run_variables.h"

namespace convela {

// One conversion run from the start screen to the final key wait; returns the exit status: 0 after
// a complete run or the missing-folder end, 1 when records went not where the run says (the
// outputs could not be made, the disk refused a write, the final rename failed). Throws Cancelled
// when a cancel key ends it early.
int CONVELA(RunVariables& run, Platform& platform);

}  // namespace convela
