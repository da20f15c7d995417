#pragma once

#include "platform/file_system.h"
#include "run/run_variables.h"

namespace convela {

// Reads the current file into MV: DIMFILE[I] blanks, over which up to DIMFILE[I] bytes of NF are
// read from its first byte. Bytes that cannot be read stay blanks.
void LEGGI(RunVariables& run, FileSystem& files);

}  // namespace convela
