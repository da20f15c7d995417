#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "record/mapping_rules.h"
#include "text/replace.h"

namespace convela {

// The ISBN and its qualification (subfield b) joined by one space; not trimmed.
Text isbn_rule(const Text& f, MappingState&) { return replace_every(Text(after_pair(f, 'a')), pair('b'), " "); }

}  // namespace convela
