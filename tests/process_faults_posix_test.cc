// The built program under faults of its process: standard streams closed at start, a file-size
// limit, two runs in one folder at once.
#include <signal.h>
#include <sys/wait.h>

#include <thread>

#include "support/iso2709_check.h"
#include "support/program_run.h"

namespace convela {
namespace {

namespace fs = std::filesystem;
using testing::sample;
using testing::write_file;

class ProcessFaults : public testing::ProgramRun {
 protected:
  // Runs `shell_command` (bash) in the folder with the keys on standard input; the exit status.
  int run_in_shell(const std::string& keys, const std::string& shell_command) {
    write_file(dir / "keys", keys);
    const std::string command = "cd '" + dir.string() + "' && timeout 60 bash -c '" +
                                shell_command + "' '" CONVELA_BINARY "' < keys";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The records of "000.ISO", each checked whole.
  std::vector<std::string> iso_records() {
    std::string problem;
    const auto records = testing::split_records(testing::join_iso_lines(file("000.ISO"), problem),
                                                problem);
    EXPECT_EQ(problem, "");
    for (const std::string& record : records) EXPECT_EQ(testing::iso2709_problem(record), "");
    return records;
  }
  static size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

// With standard output and error closed, the files the run creates must not take their numbers:
// the outputs hold only records and report lines, not the screen's text or a cancel message.
TEST_F(ProcessFaults, ClosedStandardStreamsNeverReachTheOutputs) {
  // Enough files for the screen to be written while the outputs are open.
  constexpr size_t kFiles = 3000;
  const std::string record = sample(testing::kSample1);
  for (size_t i = 0; i < kFiles; ++i) add("f" + std::to_string(i), testing::numbered(record, static_cast<long long>(i)));
  ASSERT_EQ(run_in_shell("vdpn\r\r", "exec \"$0\" >&- 2>&-"), 0);
  EXPECT_EQ(iso_records().size(), kFiles);
  EXPECT_EQ(file("000.ISO").find("elaborazione"), std::string::npos);
  const std::string report = file("REPORT.TXT");
  EXPECT_EQ(report.substr(0, 40), "REPORT DI CONVERSIONE UNIMARC IN WINISIS");
  EXPECT_EQ(report.find("elaborazione"), std::string::npos);
  EXPECT_NE(report.find("TOTALE RECORD DA IMPORTARE = 3000\r\n"), std::string::npos);

  // Standard error alone closed, and a cancel (Ctrl+C typed ahead) while the run works.
  ASSERT_EQ(run_in_shell("vdpn\r\r\x03", "exec \"$0\" 2>&- > out"), 0);
  EXPECT_EQ(file("000.ISO").find("Cancelled"), std::string::npos);
  EXPECT_EQ(file("REPORT.TXT").find("Cancelled"), std::string::npos);
}

// A file-size limit makes a write fail like a full disk: the run completes, the output holds
// whole records only, the report and totals count exactly those, and the exit status tells.
TEST_F(ProcessFaults, FileSizeLimitLeavesWholeRecordsAndHonestTotals) {
  const std::string record = sample(testing::kSample2);
  for (int i = 0; i < 200; ++i) add("f" + std::to_string(i), testing::numbered(record, i));
  // Blocks of 1024 bytes: about a third of the output; then less than one record, where even
  // the report's lines pass the limit.
  for (const int blocks : {100, 1}) {
    ASSERT_EQ(run_in_shell("vdpn\r\r", "ulimit -f " + std::to_string(blocks) +
                                           "; exec \"$0\" > out 2> err"),
              1) << blocks;
    const size_t records = iso_records().size();
    EXPECT_LT(records, 200u);
    EXPECT_LE(file("000.ISO").size(), blocks * 1024u);
    const std::string report = file("REPORT.TXT");
    EXPECT_TRUE(report.ends_with("\r\n")) << blocks;  // whole lines only
    EXPECT_EQ(count(report, "File correttamente elaborato"), records) << blocks;
    const std::string total = "TOTALE RECORD DA IMPORTARE = " + std::to_string(records);
    if (blocks == 100) {  // (at 1 block the screen's text sent to a file is cut as well)
      EXPECT_NE(file("out").find(total + "\n"), std::string::npos);
      EXPECT_GT(records, 0u);
      EXPECT_EQ(count(report, "ERRORE"), 200 - records);
      EXPECT_NE(report.find(total + "\r\n"), std::string::npos);
    }
  }
}

// Two runs in one folder, the second started 0.2 s after the first: the second waits for the
// first to end, and the folder holds exactly the second run's files and report.
TEST_F(ProcessFaults, SecondRunWaitsForTheFirst) {
  constexpr int kFiles = 6000;
  const std::string record = sample(testing::kSample2);
  for (int i = 0; i < kFiles; ++i) add("f" + std::to_string(i), testing::numbered(record, i));
  write_file(dir / "keys1", "aaaa\r0");     // 000.MRC
  write_file(dir / "keys2", "bbbb\r\r");   // 000.ISO
  const std::string in_dir = "cd '" + dir.string() + "' && ";
  // The first run's keys stay open for three seconds: it holds the folder until its final key
  // wait ends, however fast it converts.
  ASSERT_EQ(std::system((in_dir + "((cat keys1; sleep 3) | timeout 60 '" CONVELA_BINARY
                                  "' > out1 2>&1; echo $? > status1) &").c_str()), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_EQ(std::system((in_dir + "timeout 60 '" CONVELA_BINARY "' < keys2 > out2 2>&1").c_str()),
            0);
  for (int i = 0; i < 600 && !exists("status1"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(exists("status1"));
  EXPECT_EQ(file("status1"), "0\n");
  EXPECT_NE(file("out2").find("Attendere: un'altra conversione e' in corso in questa cartella...\n"
                              "Se l'altra finestra mostra \"Press any key to continue...\", premere\n"
                              "un tasto in quella finestra.\n"),
            std::string::npos) << "the second run did not have to wait: the first ended too soon";
  EXPECT_FALSE(exists("000.MRC"));
  EXPECT_EQ(iso_records().size(), static_cast<size_t>(kFiles));
  const std::string report = file("REPORT.TXT");
  EXPECT_NE(report.find("BIBLIOTECA BBBB\r\n"), std::string::npos);
  EXPECT_EQ(report.find("AAAA"), std::string::npos);
  EXPECT_NE(report.find("TOTALE RECORD DA IMPORTARE = " + std::to_string(kFiles) + "\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace convela
