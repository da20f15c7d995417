#pragma once

#include <string_view>

#include "record/element_sink.h"
#include "record/mapping_rules.h"
#include "record/record_variables.h"

namespace convela {

// For each directory entry, in directory order, puts the output tag and field data that the
// entry's tag calls for into `sink`; entries whose tag has no row are dropped. The rules capture
// the record's shelf-mark parts into rec.parts and count the subject fields in NNSOG.
void map_directory_entries(std::string_view record, RecordVariables& rec, ElementSink& sink);

}  // namespace convela
