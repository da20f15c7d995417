#include "record/aree.h"

#include <algorithm>

#include "record/added_fields.h"
#include "record/export_form.h"
#include "record/field_mapping.h"
#include "record/leader_directory.h"
#include "text/utf8.h"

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
  std::size_t first_change = record.size(), last_change = 0;
  rec.utf8 = is_well_formed_utf8(record, [&](std::size_t i) {
    if (!changes_in_classic_form(record, i)) return;
    first_change = std::min(first_change, i);
    last_change = i;
  });
  if (!rec.utf8) {
    rec.classic_from = 0;
    rec.classic_to = record.size();
  } else {
    rec.classic_from = first_change;
    rec.classic_to = first_change < record.size() ? last_change + 1 : first_change;
  }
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
