#include "record/aree.h"

#include "record/added_fields.h"
#include "record/field_mapping.h"
#include "record/leader_directory.h"
#include "record/output_record.h"

namespace convela {

AreeOutcome AREE(RunVariables& run) {
  RecordVariables rec;
  // A base address below 25 leaves no room for a leader: the conversion is not started, so the
  // shelf-mark parts and the subject counter keep their values.
  if (!read_leader_and_directory(run, rec)) return AreeOutcome::Refused;
  map_directory_entries(run, rec);
  compose_added_fields(run, rec);
  const MaybeText record = assemble_output_record(run, rec);
  if (!record) return AreeOutcome::Refused;
  write_output_record(run, *record);
  return AreeOutcome::Written;
}

}  // namespace convela
