#pragma once

#include "run/read_ahead.h"
#include "run/run_variables.h"

namespace convela {

// Takes the current file, as it was read, into MV: DIMFILE of the current file blanks (the size is
// set now where the listing left it to be looked up), over which as many bytes of the file
// (nothing when it could not be opened) were read from its first byte.
// Returns false when the file yielded fewer bytes than the listing gave (it shrank, or a read
// failed): blanks in place of missing bytes are not a record. A file above kLargestFile is not
// read at all and gives false too.
bool LEGGI(RunVariables& run, ReadAhead& files);

}  // namespace convela
