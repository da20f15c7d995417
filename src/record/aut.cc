#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "record/mapping_rules.h"
#include "text/trim.h"

namespace convela {

// Authors: the field from subfield a up to the authority number (subfield 3), which is dropped with
// everything after it. Without a subfield 3 only the lone terminator is left.
Text AUT(const Text& f, MappingState& state) {
  Text t = from_pair_on(f, 'a');
  t = before_pair(t, '3') + kFieldTerminator;
  t = trimmed(t);
  capture_author_part(state.parts, t);
  return t;
}

}  // namespace convela
