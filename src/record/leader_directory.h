#pragma once

#include "record/record_variables.h"
#include "run/run_variables.h"

namespace convela {

// Reads the base address (leader bytes 13 to 17) and the directory entries of the record in MV
// into INDBASE, NINDIR and SKIND, and creates ISISTAG and ISISDATI with every element unset.
// Returns false, touching nothing, when the base address is below 25.
bool read_leader_and_directory(const RunVariables& run, RecordVariables& rec);

// Sets TAG, LUNG and IND from directory entry IN.
void take_directory_entry(RecordVariables& rec);

// The current field text: LUNG bytes from position INDBASE + IND of MV, indicators and
// terminator included; shorter or empty where the record ends first. Brought back to the classic
// form of the non-sorting marks and accented letters (export_form.h).
Text current_field_text(const RunVariables& run, const RecordVariables& rec);

}  // namespace convela
