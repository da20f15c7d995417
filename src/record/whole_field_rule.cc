#include "record/mapping_rules.h"
#include "text/trim.h"

namespace convela {

// Blank indicators fall away with the leading blanks; the field terminator stays at the end.
Text whole_field_rule(const Text& f, MappingState&) { return Text(trimmed_view(f)); }

}  // namespace convela
