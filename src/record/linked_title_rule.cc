#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "record/mapping_rules.h"
#include "text/trim.h"

namespace convela {

// Keeps subfield a's text up to the first subfield 1, provided that it lies before the first
// subfield 3; otherwise only the lone terminator is left. (Each cut is followed by the terminator,
// so the second cut finds no pair 1 after the first cut's end, and trimming keeps the terminator.)
// Today's exports embed the volume's own fields with no subfield 3 at all
// ("$1001<BID>$12001 $a<title>$f<responsibility>"): then subfield a's text is kept up to a later
// subfield 1 where there is one, else whole, as the series rule keeps it.
std::string_view linked_title_rule(std::string_view f, MappingState& state) {
  const std::string_view after_a = after_pair(f, 'a');
  if (pair_position(after_a, '3') == 0 && pair_position(after_a, '1') == 0) {
    return trimmed_view(after_a);
  }
  const std::string_view before_3 =
      pair_position(after_a, '3') == 0 ? after_a : before_pair(after_a, '3');
  state.built.assign(left_trimmed_view(before_pair(before_3, '1')));
  state.built += kFieldTerminator;
  return state.built;
}

}  // namespace convela
