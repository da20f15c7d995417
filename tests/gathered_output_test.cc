// Records and report lines reach the disk in gathered writes; a disk that refuses a write leaves
// whole records and whole lines only, and the report and totals tell exactly what it holds.
#include <gtest/gtest.h>

#include "support/iso2709_check.h"
#include "support/keys_script.h"
#include "run/convela.h"
#include "run/report.h"
#include "support/fixed_clock.h"
#include "support/memory_console.h"
#include "support/memory_file_system.h"
#include "support/test_files.h"

namespace convela {
namespace {

using testing::keys;
using K = KeyCode;

const Date kToday{14, 12, 2026};

struct Outcome {
  MemoryFileSystem files;
  std::vector<std::string> screen;  // rows from the first progress line on
  int status = -1;                  // the run's exit status
};

// Six real records, one per file, run with the clock advancing `step` ms at every look.
void convert(Outcome& run, std::uint64_t step) {
  for (int n = 1; n <= 6; ++n) {
    run.files.add_file("UNIMARC", "f" + std::to_string(n),
                       testing::sample("sbn-bncf-sbnweb/bncf-sbnweb-001" + std::to_string(n) + ".mrc"));
  }
  MemoryConsole console(60, 80, keys({"vdpn", K::Enter, K::Enter, "q"}));
  FixedClock clock(kToday, step);
  Platform platform{console, run.files, clock};
  RunVariables variables;
  run.status = CONVELA(variables, platform);
  for (int r = 27; r <= console.cursor().row; ++r) run.screen.push_back(console.row_text(r));
}

std::string report(const std::vector<bool>& converted, int records) {
  std::string text = report_header("VDPN", kToday);
  long long errors = 0;
  for (size_t i = 0; i < converted.size(); ++i) {
    text += file_line(static_cast<long long>(i + 1), "UNIMARC\\f" + std::to_string(i + 1),
                      converted[i]);
    if (!converted[i]) {
      ++errors;
      text += "            MOTIVO : il disco ha rifiutato la scrittura (disco pieno o protetto)\r\n";
    }
  }
  return text + totals_block(static_cast<long long>(converted.size()), records, errors);
}

// The disk takes the first three records and part of the fourth: whatever the writes gathered,
// the output holds exactly three whole records, and the report and the screen say so.
TEST(GatheredOutput, DiskThatRefusesWritesKeepsWholeRecordsAndHonestTotals) {
  Outcome whole;
  convert(whole, 0);
  std::string problem;
  const std::string& all = whole.files.bytes("000.ISO");
  const auto records = testing::split_records(testing::join_iso_lines(all, problem), problem);
  ASSERT_EQ(problem, "");
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(whole.status, 0);
  // Each record of "000.ISO" takes its length plus CR LF for every 80 bytes or part of them.
  size_t three = 0;
  for (size_t i = 0; i < 3; ++i) three += records[i].size() + 2 * ((records[i].size() + 79) / 80);

  for (const std::uint64_t step : {0, 40, 200}) {
    Outcome full;
    full.files.refuse_writes_beyond("000.ISO", three + 100);
    convert(full, step);
    EXPECT_EQ(full.files.bytes("000.ISO"), all.substr(0, three)) << step;
    EXPECT_EQ(full.files.bytes("REPORT.TXT"),
              report({true, true, true, false, false, false}, 3)) << step;
    const std::vector<std::string> totals(full.screen.end() - 9, full.screen.end() - 6);
    EXPECT_EQ(totals, (std::vector<std::string>{"TOTALE FILE ELABORATI  = 6",
                                                "TOTALE RECORD DA IMPORTARE = 3",
                                                "TOTALE FILE CON ERRORI = 3"})) << step;
    EXPECT_EQ(full.status, 1) << step;  // the disk refused a write
  }
}

TEST(GatheredOutput, ReportKeepsWholeLinesOnly) {
  Outcome run;
  const size_t header = report_header("VDPN", kToday).size();
  const size_t line = file_line(1, "UNIMARC\\f1", true).size();
  run.files.refuse_writes_beyond("REPORT.TXT", header + 2 * line + 5);
  convert(run, 0);
  EXPECT_EQ(run.files.bytes("REPORT.TXT"), report({true, true}, 0).substr(0, header + 2 * line));
  EXPECT_EQ(run.status, 1);
}

TEST(GatheredOutput, WritesGatherAndStillComeEvery100Milliseconds) {
  Outcome slow_clock;  // no time passes: one write of records at the end
  convert(slow_clock, 0);
  EXPECT_EQ(slow_clock.files.appends("000.ISO"), 1u);
  EXPECT_EQ(slow_clock.files.appends("REPORT.TXT"), 3u);  // header, file lines, totals
  Outcome fast_clock;  // 200 ms pass at every look: a write after every file
  convert(fast_clock, 200);
  EXPECT_EQ(fast_clock.files.appends("000.ISO"), 6u);
  EXPECT_EQ(fast_clock.files.bytes("000.ISO"), slow_clock.files.bytes("000.ISO"));
  EXPECT_EQ(fast_clock.files.bytes("REPORT.TXT"), slow_clock.files.bytes("REPORT.TXT"));
}

// A long export of records in one file reaches the disk while it is converted, at least every
// 100 ms, as a run of files does; its line, and the notes under it, wait for its end. When the
// disk refuses part of it, the records it took stay whole and the line names the others.
TEST(GatheredOutput, LongExportWrittenAsItIsConverted) {
  std::string exported;
  for (int n = 1; n <= 40; ++n) exported += testing::sample("sbn-bncf-sbnweb/bncf-sbnweb-00" + std::to_string(10 + n) + ".mrc");
  struct Run {
    MemoryFileSystem files;
    int status = -1;
  };
  const auto convert_export = [&](Run& run, std::uint64_t step) {
    run.files.add_file("UNIMARC", "export", exported);
    MemoryConsole console(60, 80, keys({"vdpn", K::Enter, K::Enter, "q"}));
    FixedClock clock(kToday, step);
    Platform platform{console, run.files, clock};
    RunVariables variables;
    run.status = CONVELA(variables, platform);
  };
  Run slow, fast;
  convert_export(slow, 0);
  convert_export(fast, 40);
  EXPECT_EQ(slow.files.appends("000.ISO"), 1u);
  EXPECT_GT(fast.files.appends("000.ISO"), 10u);
  EXPECT_EQ(fast.files.bytes("000.ISO"), slow.files.bytes("000.ISO"));
  EXPECT_EQ(fast.files.bytes("REPORT.TXT"), slow.files.bytes("REPORT.TXT"));

  // The disk takes the first ten records and part of the eleventh.
  std::string problem;
  const auto records =
      testing::split_records(testing::join_iso_lines(slow.files.bytes("000.ISO"), problem), problem);
  ASSERT_EQ(problem, "");
  ASSERT_EQ(records.size(), 40u);
  size_t ten = 0;  // in lines of 80 bytes, each ended by CR LF
  for (size_t i = 0; i < 10; ++i) ten += records[i].size() + 2 * ((records[i].size() + 79) / 80);
  Run full;
  full.files.refuse_writes_beyond("000.ISO", ten + 100);
  convert_export(full, 40);
  EXPECT_EQ(full.files.bytes("000.ISO"), slow.files.bytes("000.ISO").substr(0, ten));
  std::string expected = report_header("VDPN", kToday) + file_line(1, "UNIMARC\\export", false);
  for (int n = 11; n <= 40; ++n) {
    expected += "            MOTIVO : scheda " + std::to_string(n) +
                ": il disco ha rifiutato la scrittura (disco pieno o protetto)\r\n";
  }
  EXPECT_EQ(full.files.bytes("REPORT.TXT"), expected + totals_block(1, 10, 1));
  EXPECT_EQ(full.status, 1);
}

}  // namespace
}  // namespace convela
