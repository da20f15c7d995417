#include "record/field_mapping.h"

#include <array>

#include "record/leader_directory.h"

namespace convela {

namespace {

// One row of the mapping table: the tags it takes (by equality, or by numeric value from `low` to
// `high` when no tag is listed), the output tag and the rule.
struct MappingRow {
  std::array<std::string_view, 4> tags;
  int low, high;
  std::string_view out_tag;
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
constexpr size_t kRows = sizeof kMappingTable / sizeof kMappingTable[0];

// Every tag a row takes is three digits: equality compares three bytes, and a numeric value from
// 300 to 326 or 600 to 607 needs three digits before anything else (the numeric rule knows no
// exponent). So the row of a tag is looked up by the tag's number, kRows where there is none.
constexpr std::array<unsigned char, 1000> rows_by_tag() {
  std::array<unsigned char, 1000> rows{};
  rows.fill(kRows);
  for (size_t r = kRows; r-- > 0;) {  // the first row that takes a tag is the one tried first
    const MappingRow& row = kMappingTable[r];
    if (row.tags[0].empty()) {
      for (int n = row.low; n <= row.high; ++n) rows[static_cast<size_t>(n)] = static_cast<unsigned char>(r);
    }
    for (const std::string_view& tag : row.tags) {
      if (!tag.empty()) rows[static_cast<size_t>(tag_number(tag))] = static_cast<unsigned char>(r);
    }
  }
  return rows;
}
constexpr std::array<unsigned char, 1000> kRowByTag = rows_by_tag();

}  // namespace

void map_directory_entries(std::string_view record, RecordVariables& rec, ElementSink& sink) {
  MappingState state{rec.parts, rec.NNSOG, rec.built, rec.reread};
  for (size_t k = 0; k < rec.SKIND.size(); ++k) {
    // The tag first: most entries have no row, and their length and start are never needed.
    const int number = rec.tag_numbers[k];
    if (number < 0 || kRowByTag[static_cast<size_t>(number)] == kRows) continue;
    const MappingRow& row = kMappingTable[kRowByTag[static_cast<size_t>(number)]];
    state.tag = rec.SKIND[k].substr(0, 3);  // three digits: it has a row
    state.entry = k;
    sink.put(row.out_tag, row.rule(field_text(record, rec, k, rec.classic), state));
  }
}

}  // namespace convela
