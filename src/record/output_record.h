#pragma once

#include "record/conversion_settings.h"
#include "record/record_variables.h"

namespace convela {

// Passes every element that is not blank through TRASFORMAZIONI, builds the ISO 2709 record
// (leader, directory in element order, data area, record terminator) and appends it to `out` in
// its file form: for CDS/ISIS in lines of 80 bytes each ended by CR LF, for IsisMarc as it is.
// Returns false, leaving `out` as it was, when the record cannot be written soundly: a number
// would not fit its fixed width (a field over 9999 bytes, a start position or a record length
// over 99999), or a field would not end with its terminator or would hold a terminator inside
// its data (a record with a lying directory).
bool assemble_output_record(const RecordVariables& rec, Target target, Text& out);

}  // namespace convela
