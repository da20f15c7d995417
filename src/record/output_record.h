#pragma once

#include "record/record_variables.h"
#include "run/run_variables.h"

namespace convela {

// Passes every element that is not blank through TRASFORMAZIONI and builds the ISO 2709 record:
// leader, directory in element order, data area, record terminator. Returns nothing when the
// record cannot be written soundly: a number would not fit its fixed width (a field over 9999
// bytes, a start position or a record length over 99999), or a field would not end with its
// terminator or would hold a terminator inside its data (a record with a lying directory).
MaybeText assemble_output_record(RunVariables& run, RecordVariables& rec);

// Appends the record to ANDOUT in one write: for CDS/ISIS cut into 80-byte lines each ended by
// CR LF, for IsisMarc (MRCL0 "0") as it is.
void write_output_record(const RunVariables& run, const Text& record);

// The CDS/ISIS form of a record: lines of 80 bytes, the last holding the remaining 1 to 80, each
// followed by the line end.
Text in_lines_of_80(const Text& record, const Text& line_end);

}  // namespace convela
