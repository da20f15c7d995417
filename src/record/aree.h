#pragma once

#include <string_view>

#include "record/conversion_settings.h"
#include "record/record_variables.h"
#include "record/shelf_mark.h"
#include "text/text.h"

namespace convela {

// What became of one record handed to AREE.
enum class AreeOutcome {
  Written,  // the output record was appended to the output bytes
  Refused,  // the record cannot be represented soundly; nothing was appended
};

// Converts one input record into one output record and appends it, in its file form, to `out`:
// leader and directory, field mapping, fields 021 and 022, character conversion, assembly. The
// shelf-mark parts are carried from record to record: the mapping updates them, and a record
// refused for its base address (below 25) leaves them as they were. `rec` holds the record
// variables: set afresh here, their buffers kept for the next record.
AreeOutcome AREE(std::string_view record, const ConversionSettings& settings,
                 ShelfMarkParts& parts, RecordVariables& rec, Text& out);
// The same with record variables of its own.
AreeOutcome AREE(std::string_view record, const ConversionSettings& settings,
                 ShelfMarkParts& parts, Text& out);

}  // namespace convela
