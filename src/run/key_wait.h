#pragma once

#include "console/console.h"
#include "run/run_variables.h"

namespace convela {

// "Press any key to continue..." on a new line, then one key: a character is written after the
// prompt; any key ends the wait; the cancel keys end the program.
void key_wait(const RunVariables& run, Console& console);

}  // namespace convela
