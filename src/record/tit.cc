#include "record/field_cuts.h"
#include "record/leader_directory.h"
#include "record/mapping_rules.h"
#include "record/shelf_mark.h"
#include "text/trim.h"

namespace convela {

// Title: the field from subfield a on, trimmed; its first letters give the shelf mark's title part.
void TIT(RunVariables& run, RecordVariables& rec) {
  const Text t = trimmed(from_pair_on(current_field_text(run, rec), 'a'));
  rec.ISISDATI[static_cast<size_t>(rec.IN)] = t;
  capture_title_part(run, t);
}

}  // namespace convela
