#pragma once

#include "record/record_variables.h"
#include "run/run_variables.h"

namespace convela {

// Fills element n + 1 with field 021 (accession register entry with the library code and the
// shelf mark) and element n + 2 with field 022 (the proposed shelf mark).
void compose_added_fields(const RunVariables& run, RecordVariables& rec);

}  // namespace convela
