#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "record/leader_directory.h"
#include "record/mapping_rules.h"
#include "record/shelf_mark.h"
#include "text/trim.h"

namespace convela {

// Authors: the field from subfield a up to the authority number (subfield 3), which is dropped with
// everything after it. Without a subfield 3 only the lone terminator is left.
void AUT(RunVariables& run, RecordVariables& rec) {
  Text t = from_pair_on(current_field_text(run, rec), 'a');
  t = before_pair(t, '3') + kFieldTerminator;
  t = trimmed(t);
  rec.ISISDATI[static_cast<size_t>(rec.IN)] = t;
  capture_author_part(run, t);
}

}  // namespace convela
