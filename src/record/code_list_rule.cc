#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "record/mapping_rules.h"
#include "text/replace.h"

namespace convela {

// Two subfields a "ita" and "eng" give "ita - eng"; other pairs stay. Not trimmed.
Text code_list_rule(const Text& f, MappingState&) { return replace_every(Text(after_pair(f, 'a')), pair('a'), " - "); }

}  // namespace convela
