#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "iso2709_check.h"
#include "test_files.h"
#include "record/aree.h"
#include "record_builder.h"

namespace convela {
namespace {

namespace fs = std::filesystem;
using testing::read_file;

TEST(Aree, ShelfMarkExampleThroughTheWholeRecord) {
  RunVariables run;
  run.BIB = "AB12";
  testing::StringSink sink;
  run.ANDOUT = &sink;
  run.MRCL0 = "0";
  run.MV = testing::unimarc_record(
      {{"001", "IT\\ICCU\\CFI\\0001"},
       {"200", "1 \x1F" "a\xC2\x88La \xC2\x89" "casa sul lago\x1F" "fdi Scrittore"},
       {"676", "  \x1F" "a853.914\x1F" "cNarrativa\x1F" "v21"},
       {"700", " 1\x1F" "aScrittore\x1F" "3IT\\ICCU\\CFIV\\000001"}});
  ASSERT_EQ(AREE(run), AreeOutcome::Written);
  const std::string data = "<La >casa sul lago^fdi Scrittore\x1E"
                           "853.914 - Narrativa (21 ed.)\x1E"
                           "^aScrittore\x1E"
                           "^bAB12^n^c853.914 SCR CAS^mA^p\x1E"
                           "853.914 SCR CAS\x1E";
  const std::string directory = "001003500000" "016002900035" "009001200064"
                                "021003100076" "022001600107" "\x1E";
  const std::string leader = "00209" "0" "0000" "0" "0" "00085" "000" "45" "00";
  // Subfield a's pair of the title became "^a" and then "<" took away its blank.
  EXPECT_EQ(sink.bytes(), leader + directory + "^a" + data + "\x1D");
}

TEST(Aree, SubjectCounterRestartsWithEachFile) {
  RunVariables run;
  testing::StringSink sink;
  run.ANDOUT = &sink;
  run.MRCL0 = "0";
  const std::string record = testing::unimarc_record(
      {{"606", "  \x1F" "aStoria\x1F" "2FIR"}, {"606", "  \x1F" "aArte\x1F" "2FIR"}});
  run.MV = record;
  ASSERT_EQ(AREE(run), AreeOutcome::Written);
  run.NNSOG = 0;  // as the run driver does before each file
  run.MV = record;
  ASSERT_EQ(AREE(run), AreeOutcome::Written);
  std::string problem;
  const auto records = testing::split_records(sink.bytes(), problem);
  ASSERT_EQ(problem, "");
  ASSERT_EQ(records.size(), 2u);
  for (const std::string& r : records) {
    EXPECT_NE(r.find("^N1^1Storia\x1E^N2^1Arte\x1E"), std::string::npos);
  }
}

// Every real record converts into a well-formed output record in both file forms.
TEST(Aree, RealSampleRecordsGiveWellFormedOutput) {
  const std::vector<fs::path> files = testing::all_samples();
  for (const char* option : {"0", " "}) {
    RunVariables run;
    run.BIB = "VDPN";
    run.MRCL0 = option;
    testing::StringSink sink;
    run.ANDOUT = &sink;
    for (const fs::path& file : files) {
      run.MV = read_file(file);
      run.NNSOG = 0;
      const size_t before = sink.bytes().size();
      ASSERT_EQ(AREE(run), AreeOutcome::Written) << file;
      std::string bytes = sink.bytes().substr(before);
      std::string problem;
      if (run.MRCL0 != "0") bytes = testing::join_iso_lines(bytes, problem);
      ASSERT_EQ(problem, "") << file;
      ASSERT_EQ(testing::iso2709_problem(bytes), "") << file << " option '" << option << "'";
    }
  }
}

}  // namespace
}  // namespace convela
