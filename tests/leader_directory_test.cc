#include <gtest/gtest.h>

#include "record/aree.h"
#include "record/leader_directory.h"
#include "record_builder.h"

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
  std::string data(300, '.');
  RunVariables run;
  run.MV = record_with("00109", entries, 109, data);
  run.MV.replace(229, 45, std::string(45, 'F'));
  RecordVariables rec;
  ASSERT_TRUE(read_leader_and_directory(run, rec));
  EXPECT_DOUBLE_EQ(rec.INDBASE, 109);
  EXPECT_DOUBLE_EQ(rec.NINDIR, 7);
  ASSERT_EQ(rec.SKIND.size(), 8u);
  EXPECT_EQ(rec.ISISTAG.size(), 10u);
  rec.IN = 1;
  take_directory_entry(rec);
  EXPECT_EQ(rec.TAG, "200");
  EXPECT_DOUBLE_EQ(rec.LUNG, 45);
  EXPECT_DOUBLE_EQ(rec.IND, 121);
  EXPECT_EQ(current_field_text(run, rec), std::string(45, 'F'));
  EXPECT_EQ(run.MV.substr(229, 45), current_field_text(run, rec));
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
    RunVariables run;
    run.MV = record_with(c.base, {}, 200, "");
    RecordVariables rec;
    ASSERT_TRUE(read_leader_and_directory(run, rec)) << c.base;
    EXPECT_DOUBLE_EQ(rec.NINDIR, c.nindir) << c.base;
    EXPECT_EQ(entry_count(rec), c.entries) << c.base;
    EXPECT_EQ(rec.ISISDATI.size(), static_cast<size_t>(c.entries) + 3) << c.base;
  }
}

TEST(LeaderAndDirectory, BaseAddressBelow25IsRefusedUntouched) {
  for (const char* base : {"00000", "00013", "00024", "abcde", "     ", "-0030", "24.99"}) {
    RunVariables run;
    run.MV = record_with(base, {"200000500000"}, 40, "  a\x1E\x1D");
    run.COLLOC1 = "1", run.COLLOC2 = "2", run.COLLOC3 = "3", run.NNSOG = 4;
    testing::StringSink sink;
    run.ANDOUT = &sink;
    EXPECT_EQ(AREE(run), AreeOutcome::Refused) << base;
    EXPECT_EQ(sink.bytes(), "") << base;
    EXPECT_EQ(run.COLLOC1 + run.COLLOC2 + run.COLLOC3, "123");
    EXPECT_EQ(run.NNSOG, 4);
  }
  RunVariables empty;  // a file of 0 bytes
  EXPECT_EQ(AREE(empty), AreeOutcome::Refused);
}

TEST(LeaderAndDirectory, FieldsLocatedFromFractionalBase) {
  // Base 115: 7 entries read, but the field of entry 1 starts at offset 115 + 0.
  RunVariables run;
  run.MV = record_with("00115", {"200000500000"}, 115, "ABCDEFG");
  RecordVariables rec;
  ASSERT_TRUE(read_leader_and_directory(run, rec));
  rec.IN = 1;
  take_directory_entry(rec);
  EXPECT_EQ(current_field_text(run, rec), "ABCDE");
}

TEST(LeaderAndDirectory, IrregularEntriesFallThroughTheTextRules) {
  RunVariables run;
  // Entry 1 has a length field "12a4"; entry 2 reaches past the end of MV; the record is cut
  // inside the directory entry 3, so entries 3 and 4 are partial or empty.
  run.MV = record_with("00073", {"20012a400000", "210000900005", "30"}, 0, "");
  RecordVariables rec;
  ASSERT_TRUE(read_leader_and_directory(run, rec));
  ASSERT_EQ(entry_count(rec), 4);
  EXPECT_EQ(rec.SKIND[3], "30");
  EXPECT_EQ(rec.SKIND[4], "");
  rec.IN = 1;
  take_directory_entry(rec);
  EXPECT_DOUBLE_EQ(rec.LUNG, 12);
  EXPECT_EQ(current_field_text(run, rec), "");  // starts past the end of MV
  rec.IN = 4;
  take_directory_entry(rec);
  EXPECT_EQ(rec.TAG, "");
}

TEST(LeaderAndDirectory, FieldCutAtTheEndOfTheRecord) {
  RunVariables run;
  run.MV = record_with("00037", {"200009900000"}, 37, "  \x1F" "aTitolo");
  RecordVariables rec;
  ASSERT_TRUE(read_leader_and_directory(run, rec));
  rec.IN = 1;
  take_directory_entry(rec);
  EXPECT_EQ(current_field_text(run, rec), "  \x1F" "aTitolo");
}

}  // namespace
}  // namespace convela
