#pragma once

#include <string_view>

#include "record/mapping_rules.h"
#include "record/record_variables.h"

namespace convela {

// For each directory entry, in directory order, sets ISISTAG and ISISDATI by the entry's tag;
// entries whose tag has no row stay unset and are dropped. The rules capture the shelf-mark parts
// into `parts` and count the subject fields in NNSOG.
void map_directory_entries(std::string_view record, RecordVariables& rec, ShelfMarkParts& parts);

}  // namespace convela
