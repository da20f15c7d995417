#pragma once

#include "console/console.h"
#include "run/run_variables.h"

namespace convela {

// The start screen and its form: the library code (BIB, 6 characters) and the output option
// (MRCL0, 1 character). On return BIB is upper-cased and trimmed; the cancel keys end the program.
void start_screen_and_form(RunVariables& run, Console& console);

// The form alone, on a start screen already drawn, with the form row at `form_row`.
void run_option_form(RunVariables& run, Console& console, int form_row);

}  // namespace convela
