#pragma once

#include "record/record_variables.h"
#include "record/shelf_mark.h"

namespace convela {

// Fills element n with field 021 (accession register entry with the library code and the shelf
// mark) and element n + 1 with field 022 (the proposed shelf mark).
void compose_added_fields(const Text& BIB, const ShelfMarkParts& parts, RecordVariables& rec);

}  // namespace convela
