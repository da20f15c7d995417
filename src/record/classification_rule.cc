#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "record/mapping_rules.h"
#include "record/shelf_mark.h"
#include "text/replace.h"
#include "text/trim.h"

namespace convela {

// 853.914, subfield v 21 gives "853.914 (21 ed.)". The closing " ed.)" is added before the field
// terminator whether or not there is a subfield v.
Text classification_rule(const Text& f, MappingState& state) {
  Text t(after_pair(f, 'a'));
  capture_class_part(state.parts, t);
  t = replace_every(t, pair('c'), " - ");
  t = replace_every(t, pair('v'), " (");
  t = replace_every(t, kFieldTerminator, " ed.)" + kFieldTerminator);
  return trimmed(t);
}

}  // namespace convela
