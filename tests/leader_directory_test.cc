#include <gtest/gtest.h>

#include "record/aree.h"
#include "record/leader_directory.h"
#include "support/record_builder.h"
#include "text/slice.h"
#include "support/test_files.h"

namespace convela {
namespace {

// A record of `base` bytes before its data: leader with the given base-address bytes, directory
// entries, filler up to the data, then `data`.
std::string record_with(const std::string& base_bytes, const std::vector<std::string>& entries,
                        size_t data_offset, const std::string& data) {
  std::string mv = "00000nam0 22" + base_bytes + "   450 ";
  for (const std::string& e : entries) mv += e;
  if (mv.size() < data_offset) mv.resize(data_offset, '#');
  return mv + data;
}

TEST(LeaderAndDirectory, WorkedExampleBase109) {
  // Entry 1 is the worked example: tag 200, length 45, start 120 -> bytes 230 to 274.
  std::vector<std::string> entries = {"200004500120"};
  for (int i = 0; i < 6; ++i) entries.push_back("999000100000");
  std::string record = record_with("00109", entries, 109, std::string(300, '.'));
  record.replace(229, 45, std::string(45, 'F'));
  RecordVariables rec;
  Text buffer;
  ASSERT_TRUE(read_leader_and_directory(record, rec));
  EXPECT_DOUBLE_EQ(rec.INDBASE, 109);
  EXPECT_DOUBLE_EQ(rec.NINDIR, 7);
  ASSERT_EQ(rec.SKIND.size(), 7u);
  const DirectoryEntry entry = take_directory_entry(rec.SKIND[0]);
  EXPECT_EQ(entry.TAG, "200");
  EXPECT_DOUBLE_EQ(entry.LUNG, 45);
  EXPECT_DOUBLE_EQ(entry.IND, 121);
  EXPECT_EQ(field_text(record, rec, 0, buffer), std::string(45, 'F'));
}

TEST(LeaderAndDirectory, BaseAddressReadings) {
  struct Case {
    const char* base;
    double nindir;
    long long entries;
  } cases[] = {
      {"00109", 7, 7},
      {"  109", 7, 7},
      {"00115", 90.0 / 12, 7},  // not 25 plus a multiple of 12: fields still located from 115
      {"00025", 0, 0},
      {"00036", 11.0 / 12, 0},
      {"00037", 1, 1},
  };
  for (const Case& c : cases) {
    const std::string record = record_with(c.base, {}, 200, "");
    RecordVariables rec;
    ASSERT_TRUE(read_leader_and_directory(record, rec)) << c.base;
    EXPECT_DOUBLE_EQ(rec.NINDIR, c.nindir) << c.base;
    EXPECT_EQ(entry_count(rec), c.entries) << c.base;
    EXPECT_EQ(rec.SKIND.size(), static_cast<size_t>(c.entries)) << c.base;
  }
}

TEST(LeaderAndDirectory, BaseAddressBelow25IsRefusedUntouched) {
  for (const char* base : {"00000", "00013", "00024", "abcde", "     ", "-0030", "24.99"}) {
    RecordVariables rec;
    std::string out;
    const std::string record = record_with(base, {"200000500000"}, 40, "  a\x1E\x1D");
    EXPECT_EQ(AREE(record, ConversionSettings{}, rec, out), AreeOutcome::Refused) << base;
    EXPECT_EQ(out, "") << base;
    EXPECT_EQ(rec.refusal, Refusal::Damaged) << base;
  }
  std::string out;
  EXPECT_EQ(AREE("", ConversionSettings{}, out), AreeOutcome::Refused);  // 0 bytes
}

TEST(LeaderAndDirectory, FieldsLocatedFromFractionalBase) {
  // Base 115: 7 entries read, but the field of entry 1 starts at offset 115 + 0.
  const std::string record = record_with("00115", {"200000500000"}, 115, "ABCDEFG");
  RecordVariables rec;
  Text buffer;
  ASSERT_TRUE(read_leader_and_directory(record, rec));
  EXPECT_EQ(field_text(record, rec, 0, buffer), "ABCDE");
}

TEST(LeaderAndDirectory, IrregularEntriesFallThroughTheTextRules) {
  // Entry 1 has a length field "12a4"; entry 2 reaches past the end of the record; the record is
  // cut inside the directory entry 3, so entries 3 and 4 are partial or empty.
  const std::string record = record_with("00073", {"20012a400000", "210000900005", "30"}, 0, "");
  RecordVariables rec;
  Text buffer;
  ASSERT_TRUE(read_leader_and_directory(record, rec));
  ASSERT_EQ(entry_count(rec), 4);
  EXPECT_EQ(rec.SKIND[2], "30");
  EXPECT_EQ(rec.SKIND[3], "");
  // The tags found by number: only whole three-digit tags have one.
  EXPECT_EQ(rec.tag_numbers, (std::vector<short>{200, 210, -1, -1}));
  EXPECT_TRUE(has_field(rec, "210"));
  EXPECT_EQ(entry_with_tag(rec, "210"), 1u);
  const DirectoryEntry first = take_directory_entry(rec.SKIND[0]);
  EXPECT_DOUBLE_EQ(first.LUNG, 12);
  EXPECT_EQ(field_text(record, rec, 0, buffer), "");  // starts past the end of the record
  EXPECT_EQ(take_directory_entry(rec.SKIND[3]).TAG, "");
}

// The entries noted with the directory (the first 001, 010 and 245, the first and last 200) are
// the ones a look through the whole directory finds, a record reused for the next included.
TEST(LeaderAndDirectory, EntriesNotedWithTheDirectoryAreThoseALookFinds) {
  const auto look = [](const RecordVariables& rec, std::string_view tag, bool last) {
    size_t found = rec.SKIND.size();
    for (size_t k = 0; k < rec.SKIND.size(); ++k) {
      if (rec.SKIND[k].substr(0, 3) == tag && (last || found == rec.SKIND.size())) found = k;
    }
    return found;
  };
  std::vector<std::string> records = {
      testing::unimarc_record({{"200", "1 \x1F" "aUno"}, {"001", "A"}, {"200", "1 \x1F" "aDue"},
                               {"010", "  \x1F" "a88"}, {"001", "B"}, {"245", "10\x1F" "aT"}, {"200", "x"}}),
      testing::unimarc_record({{"245", "10\x1F" "aTitle"}, {"100", "x"}}),
      record_with("00061", {"20012a400000", "001000900005", "20"}, 0, ""),
  };
  for (const auto& path : testing::all_samples()) records.push_back(testing::read_file(path));
  RecordVariables rec;  // reused, as the run reuses it
  for (const std::string& record : records) {
    if (!read_leader_and_directory(record, rec)) continue;
    for (const char* tag : {"001", "010", "200", "245", "210"}) {
      EXPECT_EQ(entry_with_tag(rec, tag), look(rec, tag, false)) << tag << " in " << record.substr(0, 60);
      EXPECT_EQ(entry_with_tag(rec, tag, true), look(rec, tag, true)) << tag << " in " << record.substr(0, 60);
    }
  }
}

TEST(LeaderAndDirectory, EntryNumbersWithOtherBytesGoByTheNumericRule) {
  // Bytes next to the digits (":" and "?" follow "9", "/" comes before "0") are no digits: the
  // numeric rule reads up to them.
  struct Case {
    const char* entry;
    double lung, ind;
  } cases[] = {
      {"200004500120", 45, 121},   {"2000:4500120", 0, 121},   {"20004?500120", 4, 121},
      {"200004500:20", 45, 1},     {"20000450012?", 45, 13},   {"200/04500120", 0, 121},
      {"200 04500120", 45, 121},   {"2000045 0120", 45, 121},  {"200999999999", 9999, 100000},
  };
  for (const Case& c : cases) {
    const DirectoryEntry entry = take_directory_entry(c.entry);
    EXPECT_EQ(entry.TAG, "200") << c.entry;
    EXPECT_DOUBLE_EQ(entry.LUNG, c.lung) << c.entry;
    EXPECT_DOUBLE_EQ(entry.IND, c.ind) << c.entry;
  }
}

// A field is cut out of the record by whole numbers where the base address and the entry are
// whole, by the numeric rule otherwise: both give what the numeric rule gives, for every base
// address and entry below, fields past the record's end and of length 0 included.
TEST(LeaderAndDirectory, FieldsCutByWholeNumbersAsTheNumericRuleCutsThem) {
  const std::vector<std::string> bases = {"00049", "0049 ", "049.5", "00061", " 0037", "00025"};
  const std::vector<std::string> entries = {"200000500000", "200000000003", "200999900010", "200000300040",
                                            "200000599999", "2000005 0001", "20000:500002", "200001200000"};
  for (const std::string& base : bases) {
    for (const std::string& entry : entries) {
      const std::string record = record_with(base, {entry, "210000400001"}, 49, "ABCDEFGHIJKL\x1E\x1D");
      RecordVariables rec;
      if (!read_leader_and_directory(record, rec)) continue;
      for (size_t k = 0; k < rec.SKIND.size(); ++k) {
        const DirectoryEntry e = take_directory_entry(rec.SKIND[k]);
        EXPECT_EQ(entry_text(record, rec, k),
                  slice_view(record, cut_toward_zero(rec.INDBASE + e.IND), cut_toward_zero(e.LUNG)))
            << base << " " << entry << " " << k;
      }
    }
  }
}

TEST(LeaderAndDirectory, FieldCutAtTheEndOfTheRecord) {
  const std::string record = record_with("00037", {"200009900000"}, 37, "  \x1F" "aTitolo");
  RecordVariables rec;
  Text buffer;
  ASSERT_TRUE(read_leader_and_directory(record, rec));
  EXPECT_EQ(field_text(record, rec, 0, buffer), "  \x1F" "aTitolo");
}

}  // namespace
}  // namespace convela
