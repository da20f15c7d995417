#include "record/exchange_bytes.h"
#include "record/mapping_rules.h"
#include "text/number_text.h"
#include "text/position.h"
#include "text/replace.h"
#include "text/slice.h"
#include "text/trim.h"

namespace convela {

// Subjects: the text between the indicators and the subject system (subfield 2). Subfield a becomes
// ^N<counter>^1 and the subfields x are numbered ^2, ^3, ... from left to right.
Text SOGGETTI(const Text& f, MappingState& state) {
  state.NNSOG = state.NNSOG + 1;
  Text t = slice(f, 3, position(pair('2'), f) - 3);
  t = replace_every(t, pair('a'), Text("^N").append(in_decimal(state.NNSOG)).append("^1"));
  const Text ZDZA = pair('x');
  long long NSG = 1;
  while (position(ZDZA, t) > 0) {
    NSG = NSG + 1;
    t = replace_first(t, ZDZA, Text("^").append(in_decimal(NSG)));
  }
  return trimmed(t) + kFieldTerminator;
}

}  // namespace convela
