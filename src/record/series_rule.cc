#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "record/mapping_rules.h"
#include "text/trim.h"

namespace convela {

// Everything from the first subfield 1 after subfield a on is dropped (the embedded linked record).
std::string_view series_rule(std::string_view f, MappingState& state) {
  const std::string_view t = from_pair_on(f, 'a');
  if (pair_position(t, '1') == 0) return trimmed_view(t);
  // Before the pair, then the terminator: only the leading blanks can go.
  state.built.assign(left_trimmed_view(before_pair(t, '1')));
  state.built += kFieldTerminator;
  return state.built;
}

}  // namespace convela
