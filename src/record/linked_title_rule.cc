#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "record/mapping_rules.h"
#include "text/trim.h"

namespace convela {

// Keeps subfield a's text up to the first subfield 1, provided that it lies before the first
// subfield 3; otherwise only the lone terminator is left. (Each cut is followed by the terminator,
// so the second cut finds no pair 1 after the first cut's end, and trimming keeps the terminator.)
std::string_view linked_title_rule(std::string_view f, MappingState& state) {
  const std::string_view before_3 = before_pair(after_pair(f, 'a'), '3');
  state.built.assign(left_trimmed_view(before_pair(before_3, '1')));
  state.built += kFieldTerminator;
  return state.built;
}

}  // namespace convela
