// The one-pass mapping rules against the same rules written as whole-text replacements and slices:
// the same field data and the same shelf-mark parts for every field text.
#include <gtest/gtest.h>

#include <random>

#include "record/field_mapping.h"
#include "record/leader_directory.h"
#include "support/chained_rules.h"
#include "support/collected_elements.h"
#include "support/record_builder.h"

namespace convela {
namespace {

using testing::InputField;

// What the mapping puts for one record, and the shelf-mark parts it leaves.
struct Mapped {
  testing::CollectedElements elements;
  ShelfMarkParts parts;
};

Mapped mapped(const std::vector<InputField>& fields) {
  const std::string record = testing::unimarc_record(fields);
  RecordVariables rec;
  Mapped result;
  EXPECT_TRUE(read_leader_and_directory(record, rec));
  map_directory_entries(record, rec, result.elements);
  result.parts = rec.parts;
  return result;
}

// Field texts made of the bytes the rules act on: pairs with the codes they look for, blanks of
// every kind, terminators, carets and a few letters and digits.
std::string random_field(std::mt19937& random) {
  static const std::string kBytes = std::string("\x1F\x1F\x1F\x1E ") + "\t\r\n^abcvx12349 .-(";
  std::uniform_int_distribution<size_t> length(0, 24);
  std::uniform_int_distribution<size_t> byte(0, kBytes.size() - 1);
  std::string text;
  for (size_t n = length(random); n > 0; --n) text += kBytes[byte(random)];
  return text;
}

// The field text exactly as the rule sees it: the record builder adds the terminator.
std::string as_read(const std::string& text) { return text + "\x1E"; }

TEST(MappingRulesDifferential, RandomFieldsGiveWhatTheChainedRulesGive) {
  std::mt19937 random(18);
  for (int round = 0; round < 20000; ++round) {
    const std::string text = random_field(random);
    const std::string f = as_read(text);
    struct Expected {
      const char* tag;
      std::string data;
    } const expected[] = {
        {"205", testing::chained_whole_field(f)},   {"200", testing::chained_title(f)},
        {"700", testing::chained_author(f)},        {"410", testing::chained_series(f)},
        {"010", testing::chained_isbn(f)},          {"101", testing::chained_code_list(f)},
        {"463", testing::chained_linked_title(f)},  {"676", testing::chained_classification(f)},
        {"606", testing::chained_subject(f, 1)},
    };
    for (const Expected& e : expected) {
      const Mapped m = mapped({{e.tag, text}});
      ASSERT_EQ(m.elements.ISISDATI.size(), 1u);
      ASSERT_EQ(m.elements.ISISDATI[0], e.data) << e.tag << " " << ::testing::PrintToString(text);
    }
    ASSERT_EQ(mapped({{"676", text}}).parts.COLLOC1, testing::chained_class_part(f))
        << ::testing::PrintToString(text);
  }
}

TEST(MappingRulesDifferential, SubjectsNumberedAcrossTheRecord) {
  std::mt19937 random(606);
  for (int round = 0; round < 2000; ++round) {
    std::vector<InputField> fields;
    std::vector<std::string> expected;
    for (long long n = 1; n <= 4; ++n) {
      fields.push_back({"60" + std::to_string(n), random_field(random)});
      expected.push_back(testing::chained_subject(as_read(fields.back().text), n));
    }
    ASSERT_EQ(mapped(fields).elements.ISISDATI, expected);
  }
}

}  // namespace
}  // namespace convela
