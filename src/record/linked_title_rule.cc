#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "record/mapping_rules.h"
#include "text/trim.h"

namespace convela {

// Keeps subfield a's text up to the first subfield 1, provided that it lies before the first
// subfield 3; otherwise only the lone terminator is left.
Text linked_title_rule(const Text& f, MappingState&) {
  Text t = after_pair(f, 'a');
  t = before_pair(t, '3') + kFieldTerminator;
  t = before_pair(t, '1') + kFieldTerminator;
  return trimmed(t);
}

}  // namespace convela
