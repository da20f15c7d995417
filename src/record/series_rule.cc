#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "record/mapping_rules.h"
#include "text/position.h"
#include "text/trim.h"

namespace convela {

// Everything from the first subfield 1 after subfield a on is dropped (the embedded linked record).
Text series_rule(const Text& f, MappingState&) {
  Text t = from_pair_on(f, 'a');
  if (position(pair('1'), t) > 0) t = before_pair(t, '1') + kFieldTerminator;
  return trimmed(t);
}

}  // namespace convela
