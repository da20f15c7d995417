#pragma once

#include "record/record_variables.h"
#include "run/run_variables.h"

namespace convela {

// What became of one record handed to AREE.
enum class AreeOutcome {
  Written,  // one output record was appended to ANDOUT
  Refused,  // the record cannot be represented soundly; nothing was written
};

// Converts the record in MV into one output record and appends it to ANDOUT: leader and
// directory, field mapping, fields 021 and 022, character conversion, assembly and writing.
AreeOutcome AREE(RunVariables& run);

}  // namespace convela
