#include <gtest/gtest.h>

#include "record/aree.h"
#include "record/output_record.h"
#include "record_builder.h"

namespace convela {
namespace {

// Record variables as the mapping leaves them for a record with one directory entry.
RecordVariables three_fields(const std::string& f001, const std::string& f021,
                             const std::string& f022) {
  RecordVariables rec;
  rec.NINDIR = 1;
  rec.ISISTAG = {MaybeText(), "001", "021", "022"};
  rec.ISISDATI = {MaybeText(), f001, f021, f022};
  return rec;
}

// Leader, then the directory entries 001 0009 00000, 021 0020 00009, 022 0012 00029.
const std::string kWorkedRecord =
    std::string("00103" "0" "0000" "0" "0" "00061" "000" "45" "00") +
    "001" "0009" "00000" "021" "0020" "00009" "022" "0012" "00029" "\x1E"
    "12345678\x1E" "1234567890123456789\x1E" "12345678901\x1E\x1D";

TEST(OutputRecord, WorkedExampleInBothFileForms) {
  RunVariables run;
  RecordVariables rec = three_fields("12345678\x1E", "1234567890123456789\x1E", "12345678901\x1E");
  const MaybeText record = assemble_output_record(run, rec);
  ASSERT_TRUE(record);
  EXPECT_EQ(*record, kWorkedRecord);
  ASSERT_EQ(record->size(), 103u);

  testing::StringSink iso;
  run.ANDOUT = &iso;
  write_output_record(run, *record);
  EXPECT_EQ(iso.bytes(), record->substr(0, 80) + "\r\n" + record->substr(80) + "\r\n");
  EXPECT_EQ(iso.bytes().size(), 107u);
  EXPECT_EQ(iso.writes().size(), 1u);  // the whole record in one write

  testing::StringSink mrc;
  run.ANDOUT = &mrc;
  run.MRCL0 = "0";
  write_output_record(run, *record);
  EXPECT_EQ(mrc.bytes(), *record);
}

TEST(OutputRecord, LineBreaksFallByByteCount) {
  struct Case {
    size_t record_length;
    std::vector<size_t> lines;
  } cases[] = {{1, {1}}, {79, {79}}, {80, {80}}, {81, {80, 1}}, {160, {80, 80}}, {161, {80, 80, 1}}};
  for (const Case& c : cases) {
    std::string record;
    for (size_t i = 0; i < c.record_length; ++i) record += static_cast<char>('A' + i % 26);
    std::string expected;
    size_t at = 0;
    for (size_t line : c.lines) {
      expected += record.substr(at, line) + "\r\n";
      at += line;
    }
    EXPECT_EQ(in_lines_of_80(record, "\r\n"), expected) << c.record_length;
  }
}

TEST(OutputRecord, BlankElementsSkippedAndLoneTerminatorKept) {
  RunVariables run;
  RecordVariables rec;
  rec.NINDIR = 3;
  rec.ISISTAG = {MaybeText(), "009", "001", MaybeText(), "021", "022"};
  rec.ISISDATI = {MaybeText(), "\x1E", " \t\r\n", MaybeText(), "AB\x1E", "C\x1E"};
  const MaybeText record = assemble_output_record(run, rec);
  ASSERT_TRUE(record);
  EXPECT_EQ(*record, std::string("00068" "0" "0000" "0" "0" "00061" "000" "45" "00") +
                         "009" "0001" "00000" "021" "0003" "00001" "022" "0002" "00004" "\x1E"
                         "\x1E" "AB\x1E" "C\x1E\x1D");
}

TEST(OutputRecord, LengthsCountedAfterConversion) {
  RunVariables run;
  run.MRCL0 = "0";
  RecordVariables rec = three_fields("\x1F" "acitt\xC3\xA0 [x]\x1E", "\x1E", "\x1E");
  const MaybeText record = assemble_output_record(run, rec);
  ASSERT_TRUE(record);
  // "^acitt" E0 " ||x|" 1E: 13 bytes after conversion.
  EXPECT_EQ(record->substr(24, 12), "001001300000");
  EXPECT_EQ(record->substr(61, 13), "^acitt\xE0 ||x|\x1E");
}

TEST(OutputRecord, NumbersThatDoNotFitRefuseTheRecord) {
  RunVariables run;
  // A field of 9999 bytes fits; one of 10,000 does not.
  RecordVariables fits = three_fields(std::string(9998, 'a') + "\x1E", "\x1E", "\x1E");
  EXPECT_TRUE(assemble_output_record(run, fits));
  RecordVariables too_long = three_fields(std::string(9999, 'a') + "\x1E", "\x1E", "\x1E");
  EXPECT_FALSE(assemble_output_record(run, too_long));
  // A field that grows past 9999 bytes by the bracket rule.
  run.MRCL0 = "0";
  RecordVariables grows = three_fields(std::string(5000, '[') + "\x1E", "\x1E", "\x1E");
  EXPECT_FALSE(assemble_output_record(run, grows));
  run.MRCL0 = " ";
  RecordVariables stays = three_fields(std::string(5000, '[') + "\x1E", "\x1E", "\x1E");
  EXPECT_TRUE(assemble_output_record(run, stays));
  // Many fields: a record length above 99999.
  RecordVariables big;
  big.NINDIR = 11;
  big.ISISTAG.assign(14, MaybeText("300"));
  big.ISISDATI.assign(14, MaybeText(std::string(9000, 'b') + "\x1E"));
  EXPECT_FALSE(assemble_output_record(run, big));
}

TEST(OutputRecord, RefusedRecordWritesNothing) {
  RunVariables run;
  testing::StringSink sink;
  run.ANDOUT = &sink;
  run.MRCL0 = "0";  // each "[" becomes "||": the field doubles in the conversion
  run.MV = testing::unimarc_record({{"300", "  \x1F" "a" + std::string(4998, '[')}});
  EXPECT_EQ(AREE(run), AreeOutcome::Written);  // "^a", 9996 bytes, 1E: 9999 bytes
  const size_t written = sink.bytes().size();
  run.MV = testing::unimarc_record({{"300", "  \x1F" "a" + std::string(4999, '[')}});
  EXPECT_EQ(AREE(run), AreeOutcome::Refused);  // 10,001 bytes
  EXPECT_EQ(sink.bytes().size(), written);
}

TEST(OutputRecord, TerminatorsInsideFieldsRefuseTheRecord) {
  // A lying directory: the edition field's length takes in the next field and its terminator.
  std::string mv = testing::unimarc_record({{"205", "  \x1F" "aed"}, {"300", "  \x1F" "anota"}});
  const size_t entry = mv.find("205");
  mv.replace(entry + 3, 4, "0016");  // 7 + 9 bytes
  RunVariables run;
  testing::StringSink sink;
  run.ANDOUT = &sink;
  run.MV = mv;
  EXPECT_EQ(AREE(run), AreeOutcome::Refused);
  // A field without its terminator (the directory says one byte less).
  mv = testing::unimarc_record({{"205", "  \x1F" "aed"}});
  mv.replace(mv.find("205") + 3, 4, "0006");
  run.MV = mv;
  EXPECT_EQ(AREE(run), AreeOutcome::Refused);
  // A record terminator inside a field.
  run.MV = testing::unimarc_record({{"205", "  \x1F" "a\x1D" "ed"}});
  EXPECT_EQ(AREE(run), AreeOutcome::Refused);
  EXPECT_EQ(sink.bytes(), "");
}

}  // namespace
}  // namespace convela
