#include "record/aree.h"

#include "record/added_fields.h"
#include "record/field_mapping.h"
#include "record/leader_directory.h"
#include "record/output_record.h"
#include "record/record_variables.h"

namespace convela {

AreeOutcome AREE(std::string_view record, const ConversionSettings& settings,
                 ShelfMarkParts& parts, Text& out) {
  RecordVariables rec;
  // A base address below 25 leaves no room for a leader: the conversion is not started.
  if (!read_leader_and_directory(record, rec)) return AreeOutcome::Refused;
  map_directory_entries(record, rec, parts);
  compose_added_fields(settings.BIB, parts, rec);
  return assemble_output_record(rec, settings.target, out) ? AreeOutcome::Written
                                                           : AreeOutcome::Refused;
}

}  // namespace convela
