#include "record/aree.h"

#include "record/added_fields.h"
#include "record/field_mapping.h"
#include "record/leader_directory.h"

namespace convela {

AreeOutcome AREE(std::string_view record, const ConversionSettings& settings,
                 ShelfMarkParts& parts, RecordVariables& rec, Text& out) {
  // A base address below 25 leaves no room for a leader: the conversion is not started.
  if (!read_leader_and_directory(record, rec)) return AreeOutcome::Refused;
  rec.ISIS.start(settings.target);
  map_directory_entries(record, rec, parts, rec.ISIS);
  compose_added_fields(settings.BIB, parts, rec, rec.ISIS);
  return rec.ISIS.finish(out) ? AreeOutcome::Written : AreeOutcome::Refused;
}

AreeOutcome AREE(std::string_view record, const ConversionSettings& settings,
                 ShelfMarkParts& parts, Text& out) {
  RecordVariables rec;
  return AREE(record, settings, parts, rec, out);
}

}  // namespace convela
