#pragma once

#include "record/element_sink.h"
#include "record/record_variables.h"

namespace convela {

// Puts field 021 (accession register entry with the library code and the shelf mark) and field
// 022 (the proposed shelf mark made of the record's parts), the elements after the directory's,
// into `sink`.
void compose_added_fields(const Text& BIB, RecordVariables& rec, ElementSink& sink);

}  // namespace convela
