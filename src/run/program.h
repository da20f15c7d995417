#pragma once

#include "run/platform_services.h"

namespace convela {

// Runs CONVELA once and puts the console back as it was found on every way out: the normal end,
// a cancel key or stop signal ("Cancelled at: " and the active routines on the error output), or
// an unexpected failure. Returns the exit status. `working_folder`, when not empty, is shown
// below the totals: the run was given a folder to work in.
int run_program(Platform& platform, const Text& working_folder = Text());

}  // namespace convela
