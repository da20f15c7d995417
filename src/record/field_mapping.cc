#include "record/field_mapping.h"

#include <array>

#include "record/leader_directory.h"
#include "text/numeric.h"

namespace convela {

namespace {

// One row of the mapping table: the tags it takes (by equality, or by numeric value from `low` to
// `high` when no tag is listed), the output tag and the rule.
struct MappingRow {
  std::array<std::string_view, 4> tags;
  double low, high;
  const char* out_tag;
  MappingRule rule;
};

// Tried in this order; the tests are disjoint, so at most one row applies.
constexpr MappingRow kMappingTable[] = {
    {{"200"}, 0, 0, "001", TIT},
    {{"205"}, 0, 0, "002", whole_field_rule},
    {{"210"}, 0, 0, "004", whole_field_rule},
    {{"215"}, 0, 0, "005", whole_field_rule},
    {{"410"}, 0, 0, "006", series_rule},
    {{}, 300, 326, "007", whole_field_rule},  // notes
    {{"010"}, 0, 0, "008", isbn_rule},
    {{"700", "720"}, 0, 0, "009", AUT},
    {{"701", "702", "721", "722"}, 0, 0, "012", AUT},
    {{"710"}, 0, 0, "010", AUT},
    {{"711", "712"}, 0, 0, "013", AUT},
    {{}, 600, 607, "015", SOGGETTI},  // subject access
    {{"676"}, 0, 0, "016", classification_rule},
    {{"463", "464"}, 0, 0, "017", linked_title_rule},
    {{"101"}, 0, 0, "018", code_list_rule},
    {{"102"}, 0, 0, "019", code_list_rule},
};

// Whether two tags of three bytes are equal.
bool same_tag(std::string_view a, std::string_view b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

bool row_takes(const MappingRow& row, const Text& tag, double tag_number) {
  if (row.tags[0].empty()) {
    // The range rows go by the tag's numeric value: exactly 300 to 326 and 600 to 607.
    return tag_number >= row.low && tag_number <= row.high;
  }
  if (tag.size() != 3) return false;  // tag equality compares three bytes
  for (const std::string_view literal : row.tags) {
    if (!literal.empty() && same_tag(tag, literal)) return true;
  }
  return false;
}

}  // namespace

void map_directory_entries(std::string_view record, RecordVariables& rec, ShelfMarkParts& parts) {
  MappingState state{parts, rec.NNSOG};
  Text f;  // the field text the rules reshape, one buffer for the whole record
  for (size_t k = 0; k < rec.SKIND.size(); ++k) {
    const DirectoryEntry entry = take_directory_entry(rec.SKIND[k]);
    const double tag_number = numeric_value(entry.TAG);
    for (const MappingRow& row : kMappingTable) {
      if (!row_takes(row, entry.TAG, tag_number)) continue;
      rec.ISISTAG[k] = row.out_tag;
      field_text(record, rec, entry, f);
      rec.ISISDATI[k] = row.rule(f, state);
      break;
    }
  }
}

}  // namespace convela
