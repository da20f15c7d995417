#pragma once

#include "run/platform_services.h"
#include "z3950/client.h"

namespace convela {

// Runs CONVELA once and puts the console back as it was found on every way out: the normal end,
// a cancel key or stop signal ("Cancelled at: " and the active routines on the error output), or
// an unexpected failure. Returns the exit status. `working_folder`, when not empty, is shown
// below the totals: the run was given a folder to work in. `catalogue` is where the records of
// RICHIESTE.TXT are fetched from.
int run_program(Platform& platform, const Text& working_folder = Text(),
                const z3950::Server& catalogue = z3950::Server());

}  // namespace convela
