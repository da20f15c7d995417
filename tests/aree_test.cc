/*
 * Checks AREE, which converts one UNIMARC record into one output record or refuses it with a
 * reason. The tests fix the output byte for byte, pin the refusals, show that no count survives
 * between calls and run the samples for both targets. Each call appends to the caller's string, so
 * every test starts with an empty one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/iso2709_check.h"
#include "support/test_files.h"
#include "record/aree.h"
#include "support/record_builder.h"

namespace convela {
namespace {

namespace fs = std::filesystem;
using testing::read_file;

TEST(Aree, ShelfMarkExampleThroughTheWholeRecord) {
  std::string out;
  // The literals break after \x1F because a hex escape swallows following hex digits, such as the
  // "a8" of "a853". C2 88 and C2 89 enclose the article, which the shelf mark skips: SCR comes
  // from Scrittore, CAS from casa.
  const std::string record = testing::unimarc_record(
      {{"001", "IT\\ICCU\\CFI\\0001"},
       {"200", "1 \x1F" "a\xC2\x88La \xC2\x89" "casa sul lago\x1F" "fdi Scrittore"},
       {"676", "  \x1F" "a853.914\x1F" "cNarrativa\x1F" "v21"},
       {"700", " 1\x1F" "aScrittore\x1F" "3IT\\ICCU\\CFIV\\000001"}});
  ASSERT_EQ(AREE(record, ConversionSettings{"AB12", Target::IsisMarc}, out),
            AreeOutcome::Written);
  const std::string data = "<La >casa sul lago^fdi Scrittore\x1E"
                           "853.914 - Narrativa (21 ed.)\x1E"
                           "^aScrittore\x1E"
                           "^bAB12^n^c853.914 SCR CAS^mA^p\x1E"
                           "853.914 SCR CAS\x1E";
  // Each entry holds a tag, a four-digit length that counts the closing 1E, and a five-digit
  // start. The title takes 35 bytes with its "^a", so 016 starts at 35 and, 29 bytes long, puts
  // 009 at 64.
  const std::string directory = "001003500000" "016002900035" "009001200064"
                                "021003100076" "022001600107" "\x1E";
  // The leader's 24 bytes and the directory's 61 give base address 85; 123 bytes of fields and the
  // final 1D bring the total to 209.
  const std::string leader = "00209" "0" "0000" "0" "0" "00085" "000" "45" "00";
  // Subfield a's pair of the title became "^a" and then "<" took away its blank.
  EXPECT_EQ(out, leader + directory + "^a" + data + "\x1D");
}

// A record without a title is no bibliographic record (an authority or holdings record, another
// format's): it would reach the catalogue as fields 021 and 022 alone.
TEST(Aree, RecordsWithoutATitleAreRefused) {
  struct Case {
    std::string record;
    Refusal expected;
  } const cases[] = {
      {testing::unimarc_record({{"001", "X"}, {"210", "  \x1F" "aRoma"}}), Refusal::NoTitle},
      {testing::unimarc_record({}), Refusal::NoTitle},  // an empty directory
      {testing::unimarc_record({{"245", "10\x1F" "aTitle"}}), Refusal::Marc21},
      {testing::unimarc_record({{"200", "1 \x1F" "aTitolo"}, {"245", "10\x1F" "aTitle"}}), Refusal::None},
      {"00030nam0 2200020   450 \x1E" "x\x1D", Refusal::Damaged},  // base address below 25
  };
  for (const Case& c : cases) {
    std::string out;
    RecordVariables rec;
    // This overload also hands back the record's variables, the only way to tell one refusal from
    // another.
    const AreeOutcome outcome = AREE(c.record, ConversionSettings{}, rec, out);
    EXPECT_EQ(outcome == AreeOutcome::Written, c.expected == Refusal::None) << c.record;
    EXPECT_EQ(rec.refusal, c.expected) << c.record;
    if (c.expected != Refusal::None) {
      EXPECT_EQ(out, "");
    }
  }
}

TEST(Aree, SubjectCounterRestartsWithEachRecord) {
  std::string out;
  const std::string record = testing::unimarc_record(
      {{"200", "1 "}, {"606", "  \x1F" "aStoria\x1F" "2FIR"}, {"606", "  \x1F" "aArte\x1F" "2FIR"}});
  const ConversionSettings settings{"", Target::IsisMarc};
  ASSERT_EQ(AREE(record, settings, out), AreeOutcome::Written);
  ASSERT_EQ(AREE(record, settings, out), AreeOutcome::Written);
  std::string problem;
  const auto records = testing::split_records(out, problem);
  ASSERT_EQ(problem, "");
  ASSERT_EQ(records.size(), 2u);
  for (const std::string& r : records) {
    // A counter that ran on would number the second record's subjects 3 and 4.
    EXPECT_NE(r.find("^N1^1Storia\x1E^N2^1Arte\x1E"), std::string::npos);
  }
}

// Every real record converts into a well-formed output record in both file forms.
TEST(Aree, RealSampleRecordsGiveWellFormedOutput) {
  const std::vector<fs::path> files = testing::all_samples();
  for (const Target target : {Target::IsisMarc, Target::CdsIsis}) {
    const ConversionSettings settings{"VDPN", target};
    for (const fs::path& file : files) {
      std::string out;
      ASSERT_EQ(AREE(read_file(file), settings, out), AreeOutcome::Written) << file;
      std::string problem;
      // The CDS/ISIS form is broken into lines, which must be joined before the record's lengths
      // and offsets can be checked.
      if (target == Target::CdsIsis) out = testing::join_iso_lines(out, problem);
      ASSERT_EQ(problem, "") << file;
      ASSERT_EQ(testing::iso2709_problem(out), "") << file;
    }
  }
}

}  // namespace
}  // namespace convela
