#pragma once

#include <string_view>

#include "record/conversion_settings.h"
#include "record/record_variables.h"
#include "text/text.h"

namespace convela {

// What became of one record handed to AREE.
enum class AreeOutcome {
  Written,  // the output record was appended to the output bytes
  Refused,  // the record cannot be represented soundly; nothing was appended
};

// Converts one input record into one output record and appends it, in its file form, to `out`:
// leader and directory, field mapping, fields 021 and 022, character conversion, assembly. The
// record is converted from its own bytes alone: its shelf mark too. `rec` holds the record
// variables: set afresh here, their buffers kept for the next record. Afterwards they say what
// the report needs: the reason for a refusal, the record's 001, whether its bytes are UTF-8 and
// which characters the target could not show (rec.ISIS.unshown()).
AreeOutcome AREE(std::string_view record, const ConversionSettings& settings, RecordVariables& rec,
                 Text& out);
// The same with record variables of its own.
AreeOutcome AREE(std::string_view record, const ConversionSettings& settings, Text& out);

}  // namespace convela
