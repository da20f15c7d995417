#pragma once

#include "record/record_variables.h"
#include "run/run_variables.h"

namespace convela {

// Converts the field text in MV to the target's form: "^" for subfield delimiters, "<" and ">" for
// the non-sorting marks, and the accented letters as the single bytes of the chosen target
// (ISO 8859-1 for IsisMarc, the CDS/ISIS set otherwise). The result stays in MV and goes to
// ISISDATI[IN].
void TRASFORMAZIONI(RunVariables& run, RecordVariables& rec);

}  // namespace convela
