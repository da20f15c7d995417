#include "record/field_mapping.h"

#include <initializer_list>

#include "record/leader_directory.h"
#include "record/mapping_rules.h"
#include "text/numeric.h"

namespace convela {

namespace {

bool tag_is(const Text& tag, std::initializer_list<const char*> literals) {
  for (const char* literal : literals) {
    if (tag == literal) return true;
  }
  return false;
}

// Applies the mapping table to the current entry. The tests are disjoint and tried in order.
void map_entry(RunVariables& run, RecordVariables& rec) {
  const Text& tag = rec.TAG;
  const double tag_number = numeric_value(tag);
  MaybeText& out_tag = rec.ISISTAG[static_cast<size_t>(rec.IN)];
  MaybeText& data = rec.ISISDATI[static_cast<size_t>(rec.IN)];
  const auto field = [&] { return current_field_text(run, rec); };

  if (tag_is(tag, {"200"})) {
    out_tag = "001";
    TIT(run, rec);
  } else if (tag_is(tag, {"205"})) {
    out_tag = "002", data = whole_field_rule(field());
  } else if (tag_is(tag, {"210"})) {
    out_tag = "004", data = whole_field_rule(field());
  } else if (tag_is(tag, {"215"})) {
    out_tag = "005", data = whole_field_rule(field());
  } else if (tag_is(tag, {"410"})) {
    out_tag = "006", data = series_rule(field());
  } else if (tag_number >= 300 && tag_number < 327) {
    out_tag = "007", data = whole_field_rule(field());
  } else if (tag_is(tag, {"010"})) {
    out_tag = "008", data = isbn_rule(field());
  } else if (tag_is(tag, {"700", "720"})) {
    out_tag = "009";
    AUT(run, rec);
  } else if (tag_is(tag, {"701", "702", "721", "722"})) {
    out_tag = "012";
    AUT(run, rec);
  } else if (tag_is(tag, {"710"})) {
    out_tag = "010";
    AUT(run, rec);
  } else if (tag_is(tag, {"711", "712"})) {
    out_tag = "013";
    AUT(run, rec);
  } else if (tag_number >= 600 && tag_number <= 607) {
    out_tag = "015";
    SOGGETTI(run, rec);
  } else if (tag_is(tag, {"676"})) {
    out_tag = "016", data = classification_rule(run, field());
  } else if (tag_is(tag, {"463", "464"})) {
    out_tag = "017", data = linked_title_rule(field());
  } else if (tag_is(tag, {"101"})) {
    out_tag = "018", data = code_list_rule(field());
  } else if (tag_is(tag, {"102"})) {
    out_tag = "019", data = code_list_rule(field());
  }
}

}  // namespace

void map_directory_entries(RunVariables& run, RecordVariables& rec) {
  for (rec.IN = 1; rec.IN <= rec.NINDIR; ++rec.IN) {
    take_directory_entry(rec);
    map_entry(run, rec);
  }
}

}  // namespace convela
