#pragma once

#include "run/run_variables.h"

namespace convela {

// Compares the record length that the leader states (bytes 1 to 5 of MV) with the file's size:
// a file ending with 1E 1D 0A may be one byte longer than stated; one ending with 1E 1D passes
// whatever its leader states. Trailing blanks are ignored when the ending is looked for, not in
// the size. Sets LNMV; true when the record may be converted.
bool record_length_check(RunVariables& run);

}  // namespace convela
