#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "record/mapping_rules.h"
#include "text/position.h"
#include "text/trim.h"

namespace convela {

// Everything from the first subfield 1 after subfield a on is dropped (the embedded linked record).
Text series_rule(const Text& f, MappingState&) {
  const std::string_view t = from_pair_on(f, 'a');
  if (position(pair('1'), t) == 0) return Text(trimmed_view(t));
  // Before the pair, then the terminator: only the leading blanks can go.
  return Text(left_trimmed_view(before_pair(t, '1'))) + kFieldTerminator;
}

}  // namespace convela
