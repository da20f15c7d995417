#pragma once

#include "run/platform_services.h"
#include "run/run_variables.h"

namespace convela {

// One conversion run from the start screen to the final key wait. Throws Cancelled when a cancel
// key ends it early.
void CONVELA(RunVariables& run, Platform& platform);

}  // namespace convela
