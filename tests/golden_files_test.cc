// A folder of real records run through the whole conversion, in both output forms, with the files
// compared byte for byte against the ones kept in tests/data/golden. The run date is fixed through
// the clock. After a deliberate change of the output, CONVELA_WRITE_GOLDEN=1 rewrites the kept
// files; review their difference by hand before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "support/keys_script.h"
#include "support/fixed_clock.h"
#include "support/memory_console.h"
#include "support/memory_file_system.h"
#include "run/convela.h"
#include "support/test_files.h"

namespace convela {
namespace {

namespace fs = std::filesystem;
using testing::keys;
using K = KeyCode;

struct GoldenCase {
  const char* expected;  // folder under tests/data/golden
  const char* output;    // the output file the run leaves
  std::vector<Key> script;
  fs::path inputs = testing::data_dir() / "golden" / "UNIMARC";  // the files, taken in name order
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.expected; }

class GoldenFiles : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenFiles, RunGivesTheKeptBytes) {
  const GoldenCase& c = GetParam();
  const fs::path golden = testing::data_dir() / "golden";
  MemoryFileSystem files;
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(c.inputs)) inputs.push_back(entry);
  std::sort(inputs.begin(), inputs.end());
  ASSERT_GE(inputs.size(), 5u) << c.inputs;
  for (const fs::path& input : inputs) {
    files.add_file("UNIMARC", input.filename().string(), testing::read_file(input));
  }
  MemoryConsole console(30, 80, c.script);
  FixedClock clock{Date{14, 12, 2026}};
  Platform platform{console, files, clock};
  RunVariables run;
  CONVELA(run, platform);

  const fs::path expected = golden / c.expected;
  for (const std::string& name : {std::string(c.output), std::string("REPORT.TXT"), std::string("ELENCO.CSV")}) {
    ASSERT_TRUE(files.exists(name)) << name;
    if (std::getenv("CONVELA_WRITE_GOLDEN") != nullptr) {
      fs::create_directories(expected);
      testing::write_file(expected / name, files.bytes(name));
    }
    EXPECT_TRUE(files.bytes(name) == testing::read_file(expected / name))
        << name << " differs from " << (expected / name).string();
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothForms, GoldenFiles,
    ::testing::Values(GoldenCase{"cdsisis", "000.ISO", keys({"vdpn", K::Enter, K::Enter, "q"})},
                      GoldenCase{"isismarc", "000.MRC", keys({"vdpn", K::Enter, "0", "q"})}),
    [](const auto& info) { return std::string(info.param.expected); });

// What a cataloguer really ends up with (tests/data/downloads): every reason the report gives for
// an error line, every warning under a success line, and the shelf mark of today's exports.
INSTANTIATE_TEST_SUITE_P(
    Downloads, GoldenFiles,
    ::testing::Values(GoldenCase{"downloads-cdsisis", "000.ISO", keys({"vdpn", K::Enter, K::Enter, "q"}),
                                 testing::data_dir() / "downloads" / "UNIMARC"},
                      GoldenCase{"downloads-isismarc", "000.MRC", keys({"vdpn", K::Enter, "0", "q"}),
                                 testing::data_dir() / "downloads" / "UNIMARC"}),
    [](const auto& info) {
      std::string name = info.param.expected;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// The sample folder that the packages ship: the Windows package's run must give these bytes too.
INSTANTIATE_TEST_SUITE_P(
    SampleFolder, GoldenFiles,
    ::testing::Values(GoldenCase{"samples-cdsisis", "000.ISO", keys({"vdpn", K::Enter, K::Enter, "q"}),
                                 fs::path(CONVELA_SOURCE_DIR) / "samples" / "UNIMARC"},
                      GoldenCase{"samples-isismarc", "000.MRC", keys({"vdpn", K::Enter, "0", "q"}),
                                 fs::path(CONVELA_SOURCE_DIR) / "samples" / "UNIMARC"}),
    [](const auto& info) {
      std::string name = info.param.expected;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

}  // namespace
}  // namespace convela
