#include "record/mapping_rules.h"
#include "text/trim.h"

namespace convela {

// Blank indicators fall away with the leading blanks; the field terminator stays at the end.
std::string_view whole_field_rule(std::string_view f, MappingState&) { return trimmed_view(f); }

}  // namespace convela
