#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "record/mapping_rules.h"
#include "text/slice.h"
#include "text/trim.h"

namespace convela {

// Everything from the first subfield 1 after subfield a on is dropped (the embedded linked record).
std::string_view series_rule(std::string_view f, MappingState& state) {
  const std::string_view t = from_pair_on(f, 'a');
  const long long linked = pair_position(t, '1');
  if (linked == 0) return trimmed_view(t);
  // Before the pair, then the terminator: only the leading blanks can go.
  state.built.assign(left_trimmed_view(slice_view(t, 1, linked - 1)));
  state.built += kFieldTerminator;
  return state.built;
}

}  // namespace convela
