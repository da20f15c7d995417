#include "record/aree.h"

#include "record/added_fields.h"
#include "record/field_mapping.h"
#include "record/leader_directory.h"
#include "record/whole_record_look.h"

namespace convela {

namespace {

AreeOutcome refused(RecordVariables& rec, Refusal why) {
  rec.refusal = why;
  return AreeOutcome::Refused;
}

}  // namespace

AreeOutcome AREE(std::string_view record, const ConversionSettings& settings, RecordVariables& rec,
                 Text& out) {
  rec.parts.clear();
  rec.record_id = std::string_view();
  rec.utf8 = true;
  // Until the record is looked at, any of its fields may hold a character to change.
  rec.classic_from = 0;
  rec.classic_to = record.size();
  rec.mapped = false;
  rec.directory_read = false;
  // A base address below 25 leaves no room for a leader: the conversion is not started.
  if (!read_leader_and_directory(record, rec)) return refused(rec, Refusal::Damaged);
  rec.directory_read = true;
  // One look at the whole record: whether its bytes are UTF-8 (the report warns when they are
  // not), and where the characters the classic form changes stand. The fields that hold none are
  // read as they are stored, with no look for them field by field.
  const WholeRecordLook look = look_at_whole_record(record);
  rec.utf8 = look.utf8;
  rec.classic_from = look.classic_from;
  rec.classic_to = look.classic_to;
  rec.record_id = stored_field(record, rec, "001");
  // The OPAC's other format has its title in 245 and none in 200: nothing of it would map.
  if (is_marc21(rec)) return refused(rec, Refusal::Marc21);
  // Without a title it is no bibliographic record (an authority or holdings record, another
  // format's): it would reach the catalogue holding only fields 021 and 022.
  if (!has_field(rec, "200")) return refused(rec, Refusal::NoTitle);
  rec.ISIS.start(settings.target);
  map_directory_entries(record, rec, rec.ISIS);
  rec.mapped = true;
  compose_added_fields(settings.BIB, rec, rec.ISIS);
  if (!rec.ISIS.finish(out)) return refused(rec, rec.ISIS.refusal());
  rec.refusal = Refusal::None;
  return AreeOutcome::Written;
}

AreeOutcome AREE(std::string_view record, const ConversionSettings& settings, Text& out) {
  RecordVariables rec;
  return AREE(record, settings, rec, out);
}

}  // namespace convela
