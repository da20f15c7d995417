#pragma once

#include "run/read_ahead.h"
#include "run/run_variables.h"

namespace convela {

// Takes the current file (file number I) from the reading into MV, whole, and sets its DIMFILE
// where the listing left the size to be learnt from the reading.
// In MV: as many blanks as the file's size, over which its bytes were read from its first (no
// byte at all when it could not be opened).
// Returns false when it is no record to convert: fewer bytes came than the size (it shrank, or a
// read failed; blanks in place of missing bytes are not a record), or it is above kLargestFile
// (never read).
bool LEGGI(RunVariables& run, ReadAhead& files);

}  // namespace convela
