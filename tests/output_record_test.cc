#include <gtest/gtest.h>

#include "record/aree.h"
#include "record/output_record.h"
#include "support/record_builder.h"

namespace convela {
namespace {

// The elements put into an output record, in element order: tag and field data.
using Elements = std::vector<std::pair<std::string, std::string>>;

// The elements of a record with one directory entry.
Elements three_fields(const std::string& f001, const std::string& f021, const std::string& f022) {
  return {{"001", f001}, {"021", f021}, {"022", f022}};
}

// Puts the elements into an output record for `target` and finishes it into `out`.
bool assemble_output_record(const Elements& elements, Target target, std::string& out) {
  OutputRecord record;
  record.start(target);
  for (const auto& [tag, data] : elements) record.put(tag, data);
  return record.finish(out);
}

std::string assembled(const Elements& rec, Target target) {
  std::string out;
  EXPECT_TRUE(assemble_output_record(rec, target, out));
  return out;
}

// Leader, then the directory entries 001 0009 00000, 021 0020 00009, 022 0012 00029.
const std::string kWorkedRecord =
    std::string("00103" "0" "0000" "0" "0" "00061" "000" "45" "00") +
    "001" "0009" "00000" "021" "0020" "00009" "022" "0012" "00029" "\x1E"
    "12345678\x1E" "1234567890123456789\x1E" "12345678901\x1E\x1D";

TEST(OutputRecord, WorkedExampleInBothFileForms) {
  const Elements rec =
      three_fields("12345678\x1E", "1234567890123456789\x1E", "12345678901\x1E");
  std::string mrc = "earlier";  // the record is appended to what the output holds
  ASSERT_TRUE(assemble_output_record(rec, Target::IsisMarc, mrc));
  EXPECT_EQ(mrc, "earlier" + kWorkedRecord);
  const std::string iso = assembled(rec, Target::CdsIsis);
  EXPECT_EQ(iso, kWorkedRecord.substr(0, 80) + "\r\n" + kWorkedRecord.substr(80) + "\r\n");
  EXPECT_EQ(iso.size(), 107u);
}

// A tag shorter than three characters stands right-aligned, filled with "0"; one of three as it is.
TEST(OutputRecord, TagsStandInThreeCharacters) {
  const std::string record =
      assembled({{"1", "a\x1E"}, {"21", "b\x1E"}, {"022", "c\x1E"}}, Target::IsisMarc);
  EXPECT_EQ(record.substr(24, 36), "001" "0002" "00000" "021" "0002" "00002" "022" "0002" "00004");
}

TEST(OutputRecord, LineBreaksFallByByteCount) {
  // With three fields the record is 64 bytes plus the first field's length.
  struct Case {
    size_t record_length;
    std::vector<size_t> lines;
  } cases[] = {{79, {79}}, {80, {80}}, {81, {80, 1}}, {160, {80, 80}}, {161, {80, 80, 1}}};
  for (const Case& c : cases) {
    std::string field;
    for (size_t i = 0; i + 65 < c.record_length; ++i) field += static_cast<char>('A' + i % 26);
    const Elements rec = three_fields(field + "\x1E", "\x1E", "\x1E");
    const std::string record = assembled(rec, Target::IsisMarc);
    ASSERT_EQ(record.size(), c.record_length);
    std::string expected;
    size_t at = 0;
    for (size_t line : c.lines) {
      expected += record.substr(at, line) + "\r\n";
      at += line;
    }
    EXPECT_EQ(assembled(rec, Target::CdsIsis), expected) << c.record_length;
  }
}

// The lines are the record cut every 80 bytes wherever its parts end: the leader, a directory
// of one to eight entries, its 1E, the data and the final 1D each fall before, on and after a
// line's end.
TEST(OutputRecord, LinesAreTheRecordCutEveryEightyBytes) {
  for (size_t fields = 1; fields <= 8; ++fields) {
    for (size_t first = 1; first <= 170; ++first) {
      Elements rec;
      for (size_t f = 0; f < fields; ++f) {
        const std::string tag = "10" + std::to_string(f);
        rec.push_back({tag, std::string(f == 0 ? first : 3 + f, static_cast<char>('a' + f)) + "\x1E"});
      }
      const std::string record = assembled(rec, Target::IsisMarc);
      std::string expected;
      for (size_t at = 0; at < record.size(); at += 80) expected += record.substr(at, 80) + "\r\n";
      ASSERT_EQ(assembled(rec, Target::CdsIsis), expected) << fields << " fields, " << first;
    }
  }
}

TEST(OutputRecord, BlankElementsSkippedAndLoneTerminatorKept) {
  // The third directory entry had no row: nothing was put for it.
  const Elements rec = {{"009", "\x1E"}, {"001", " \t\r\n"}, {"021", "AB\x1E"}, {"022", "C\x1E"}};
  EXPECT_EQ(assembled(rec, Target::IsisMarc),
            std::string("00068" "0" "0000" "0" "0" "00061" "000" "45" "00") +
                "009" "0001" "00000" "021" "0003" "00001" "022" "0002" "00004" "\x1E"
                "\x1E" "AB\x1E" "C\x1E\x1D");
}

TEST(OutputRecord, LengthsCountedAfterConversion) {
  const Elements rec = three_fields("\x1F" "acitt\xC3\xA0 [x]\x1E", "\x1E", "\x1E");
  const std::string record = assembled(rec, Target::IsisMarc);
  // "^acitt" E0 " ||x|" 1E: 13 bytes after conversion.
  EXPECT_EQ(record.substr(24, 12), "001001300000");
  EXPECT_EQ(record.substr(61, 13), "^acitt\xE0 ||x|\x1E");
}

TEST(OutputRecord, NumbersThatDoNotFitRefuseTheRecord) {
  std::string out = "kept";
  const auto refused = [&](const Elements& rec, Target target) {
    const bool written = assemble_output_record(rec, target, out);
    EXPECT_EQ(out.substr(0, 4), "kept");
    out.resize(4);
    return !written;
  };
  // A field of 9999 bytes fits; one of 10,000 does not.
  EXPECT_FALSE(refused(three_fields(std::string(9998, 'a') + "\x1E", "\x1E", "\x1E"),
                       Target::CdsIsis));
  EXPECT_TRUE(refused(three_fields(std::string(9999, 'a') + "\x1E", "\x1E", "\x1E"),
                      Target::CdsIsis));
  // A field that grows past 9999 bytes by the bracket rule.
  const Elements brackets = three_fields(std::string(5000, '[') + "\x1E", "\x1E", "\x1E");
  EXPECT_TRUE(refused(brackets, Target::IsisMarc));
  EXPECT_FALSE(refused(brackets, Target::CdsIsis));
  // Many fields: a record length above 99999.
  const Elements big(13, {"300", std::string(9000, 'b') + "\x1E"});
  EXPECT_TRUE(refused(big, Target::CdsIsis));
  EXPECT_EQ(out, "kept");
}

// The catalogue's master file holds 32767 bytes a record: a longer one would end the import.
TEST(OutputRecord, LongerThanTheCatalogueHoldsRefusesTheRecord) {
  // Four fields: 24 + 4 x 12 + 1 + data + 1 bytes.
  const auto record_of = [](size_t last_field, const std::string& filler) {
    Elements rec(3, {"300", std::string(9000, 'b') + "\x1E"});
    rec.push_back({"330", filler + std::string(last_field - 1 - filler.size(), 'c') + "\x1E"});
    return rec;
  };
  for (const Target target : {Target::CdsIsis, Target::IsisMarc}) {
    std::string out;
    OutputRecord record;
    record.start(target);
    for (const auto& [tag, data] : record_of(5690, "")) record.put(tag, data);
    ASSERT_TRUE(record.finish(out));
    EXPECT_EQ(out.substr(0, 5), "32767");
    record.start(target);
    for (const auto& [tag, data] : record_of(5691, "")) record.put(tag, data);
    EXPECT_FALSE(record.finish(out));
    EXPECT_EQ(record.refusal(), Refusal::TooLong);
    // Its length comes before a line break in the list of reasons, after the format's limits.
    record.start(target);
    for (const auto& [tag, data] : record_of(5691, "\r\n")) record.put(tag, data);
    EXPECT_FALSE(record.finish(out));
    EXPECT_EQ(record.refusal(), Refusal::TooLong);
    record.start(target);
    for (const auto& [tag, data] : Elements(12, {"300", std::string(9000, 'b') + "\r\n\x1E"})) {
      record.put(tag, data);
    }
    EXPECT_FALSE(record.finish(out));
    EXPECT_EQ(record.refusal(), Refusal::BeyondLimits);
  }
  // Lengths are those of the form written: a copyright sign is one byte for IsisMarc (ISO 8859-1)
  // and stays two for CDS/ISIS, so one record can be written in one form only.
  std::string out;
  Elements rec = record_of(5690, "");
  rec.back().second = "\xC2\xA9" + std::string(5688, 'c') + "\x1E";  // 5691 bytes as read
  EXPECT_TRUE(assemble_output_record(rec, Target::IsisMarc, out));    // 5690 written: 32767
  EXPECT_FALSE(assemble_output_record(rec, Target::CdsIsis, out));    // 5691 written: 32768
}

TEST(OutputRecord, LineEndInsideAFieldRefusesTheCdsIsisRecord) {
  // A CR LF in the data would end a line of 80 bytes early for an importer reading lines.
  std::string out;
  EXPECT_FALSE(assemble_output_record(three_fields("ab\r\ncd\x1E", "\x1E", "\x1E"),
                                      Target::CdsIsis, out));
  EXPECT_EQ(out, "");
  // A lone CR or LF ends no line, and the one-line form of IsisMarc has no line ends of its own.
  EXPECT_TRUE(assemble_output_record(three_fields("ab\rcd\n\x1E", "\x1E", "\x1E"),
                                     Target::CdsIsis, out));
  EXPECT_TRUE(assemble_output_record(three_fields("ab\r\ncd\x1E", "\x1E", "\x1E"),
                                     Target::IsisMarc, out));
}

// Wherever the field holds them, past the first sixteen bytes too, and where the conversion
// itself makes the CR LF (the invisible character between CR and LF is dropped).
TEST(OutputRecord, TerminatorsAndLineEndsFoundAnywhereInAField) {
  const std::string text(40, 'x');
  const struct {
    std::string field;
    bool cdsisis_takes, isismarc_takes;
  } cases[] = {
      {text + "\x1E", true, true},
      {text + "\r\n" + text + "\x1E", false, true},
      {text + "\r\xE2\x80\x8B\n\x1E", false, true},
      {text + "\r" + text + "\n\x1E", true, true},
      {text + "\x1E" + text + "\x1E", false, false},
      {text + "\x1D" + text + "\x1E", false, false},
      {text + "\x1E\x1E", false, false},
      {text, false, false},
      {text + "\x1D", false, false},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(assemble_output_record(three_fields(c.field, "\x1E", "\x1E"), Target::CdsIsis, out),
              c.cdsisis_takes)
        << ::testing::PrintToString(c.field);
    EXPECT_EQ(assemble_output_record(three_fields(c.field, "\x1E", "\x1E"), Target::IsisMarc, out),
              c.isismarc_takes)
        << ::testing::PrintToString(c.field);
  }
}

TEST(OutputRecord, RefusedRecordWritesNothing) {
  std::string out;
  const ConversionSettings isismarc{"", Target::IsisMarc};  // each "[" becomes "||"
  const std::string fits =
      testing::unimarc_record({{"200", "1 \x1F" "aT"}, {"300", "  \x1F" "a" + std::string(4998, '[')}});
  EXPECT_EQ(AREE(fits, isismarc, out), AreeOutcome::Written);  // "^a", 9996 bytes, 1E
  const size_t written = out.size();
  const std::string grows =
      testing::unimarc_record({{"200", "1 \x1F" "aT"}, {"300", "  \x1F" "a" + std::string(4999, '[')}});
  RecordVariables rec;
  EXPECT_EQ(AREE(grows, isismarc, rec, out), AreeOutcome::Refused);  // 10,001 bytes
  EXPECT_EQ(out.size(), written);
  EXPECT_EQ(rec.refusal, Refusal::BeyondLimits);
}

TEST(OutputRecord, TerminatorsInsideFieldsRefuseTheRecord) {
  // A lying directory: the edition field's length takes in the next field and its terminator.
  std::string mv = testing::unimarc_record({{"200", "1 \x1F" "aT"}, {"205", "  \x1F" "aed"}, {"300", "  \x1F" "anota"}});
  const size_t entry = mv.find("205");
  mv.replace(entry + 3, 4, "0016");  // 7 + 9 bytes
  std::string out;
  RecordVariables rec;
  EXPECT_EQ(AREE(mv, ConversionSettings{}, rec, out), AreeOutcome::Refused);
  EXPECT_EQ(rec.refusal, Refusal::Damaged);
  // A field without its terminator (the directory says one byte less).
  mv = testing::unimarc_record({{"200", "1 \x1F" "aT"}, {"205", "  \x1F" "aed"}});
  mv.replace(mv.find("205") + 3, 4, "0006");
  EXPECT_EQ(AREE(mv, ConversionSettings{}, out), AreeOutcome::Refused);
  // A record terminator inside a field.
  mv = testing::unimarc_record({{"200", "1 \x1F" "aT"}, {"205", "  \x1F" "a\x1D" "ed"}});
  EXPECT_EQ(AREE(mv, ConversionSettings{}, out), AreeOutcome::Refused);
  EXPECT_EQ(out, "");
  // The first reason of the list counts over the whole record: a broken field after one that
  // holds CR LF names the broken structure.
  mv = testing::unimarc_record({{"200", "1 \x1F" "aT"}, {"205", "  \x1F" "aa\r\nb"}, {"300", "  \x1F" "anota"}});
  mv.replace(mv.find("300") + 3, 4, "0006");
  EXPECT_EQ(AREE(mv, ConversionSettings{}, rec, out), AreeOutcome::Refused);
  EXPECT_EQ(rec.refusal, Refusal::Damaged);
  mv = testing::unimarc_record({{"200", "1 \x1F" "aT"}, {"205", "  \x1F" "aa\r\nb"}, {"300", "  \x1F" "anota"}});
  EXPECT_EQ(AREE(mv, ConversionSettings{}, rec, out), AreeOutcome::Refused);
  EXPECT_EQ(rec.refusal, Refusal::LineBreak);
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace convela
