#pragma once

#include "record/record_variables.h"
#include "run/run_variables.h"

namespace convela {

// For each directory entry, in directory order, sets ISISTAG and ISISDATI by the entry's tag;
// entries whose tag has no row stay unset and are dropped.
void map_directory_entries(RunVariables& run, RecordVariables& rec);

}  // namespace convela
