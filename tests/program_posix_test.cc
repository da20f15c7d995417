// The built program run in a temporary folder with keys piped in; files compared byte for byte.
#include "support/program_run.h"
#include "run/run_list.h"
#include "support/test_files.h"

namespace convela {
namespace {

namespace fs = std::filesystem;

using testing::kSample1;
using testing::kSample2;
using testing::kSample3;
using testing::read_file;
using testing::sample;
using testing::write_file;

class Program : public testing::ProgramRun {};

TEST_F(Program, OneGoodFileByteForByte) {
  add("scheda1.mrc", sample(kSample1));
  ASSERT_EQ(run("vdpn\r\r"), 0);
  EXPECT_EQ(file("REPORT.TXT"), header("VDPN") + file_line(1, "UNIMARC\\scheda1.mrc", true) +
                                    totals_block(1, 1));
  EXPECT_EQ(file("000.ISO"), converted(sample(kSample1), "VDPN", " "));
  EXPECT_FALSE(exists("000.MRC"));
  EXPECT_EQ(err, "");
  // Plain text only: the start screen, the form as it ended, progress and totals.
  EXPECT_EQ(out.find('\x1B'), std::string::npos);
  EXPECT_NE(out.find("                      CATALOGAZIONE DERIVATA DA SBN\n"), std::string::npos);
  EXPECT_NE(out.find("             BIBLIOTECA (sigla) vdpn    OPZIONE\n"), std::string::npos);
  EXPECT_NE(out.find("E' in elaborazione il file : scheda1.mrc dimensione =       1409 byte\n"),
            std::string::npos);
  EXPECT_NE(out.find("\nTOTALE FILE ELABORATI  = 1\nTOTALE RECORD DA IMPORTARE = 1\n\n"
                     "INDICAZIONI DETTAGLIATE IN: REPORT.TXT\nELENCO DELLE SCHEDE IN: ELENCO.CSV\n"
                     "DA IMPORTARE NEL CATALOGO: 000.ISO\n\nPress any key to continue...\n"),
            std::string::npos);
}

TEST_F(Program, OptionZeroLeavesOnly000Mrc) {
  add("a.mrc", sample(kSample1));
  add("b.mrc", sample(kSample2));
  write_file(dir / "000.ISO", "old");
  write_file(dir / "REPORT.TXT", "old");
  ASSERT_EQ(run("bsf1\r0"), 0);
  EXPECT_FALSE(exists("000.ISO"));
  const std::string mrc = file("000.MRC");
  // Listing order is the file system's own: both records, in either order.
  const std::string a = converted(sample(kSample1), "BSF1", "0");
  const std::string b = converted(sample(kSample2), "BSF1", "0");
  EXPECT_TRUE(mrc == a + b || mrc == b + a);
  // A second run with the other option removes the first run's "000.MRC".
  ASSERT_EQ(run("bsf1\r1"), 0);
  EXPECT_FALSE(exists("000.MRC"));
  EXPECT_EQ(file("000.ISO").size(), converted(sample(kSample1), "BSF1", " ").size() +
                                        converted(sample(kSample2), "BSF1", " ").size());
}

TEST_F(Program, FailingFileAndOtherEntries) {
  add("rotto.mrc", "00100nam0 2200025   450 \x1E" "abc");
  fs::create_directories(dir / "UNIMARC" / "sotto");
  add(".nascosto", sample(kSample1));
  ASSERT_EQ(mkfifo((dir / "UNIMARC" / "coda").c_str(), 0600), 0);  // never opened: no hang
  fs::create_directory_symlink(dir / "UNIMARC" / "sotto", dir / "UNIMARC" / "link");
  ASSERT_EQ(run(""), 0);
  EXPECT_EQ(file("REPORT.TXT"),
            header("") + file_line(1, "UNIMARC\\rotto.mrc", false) +
                "            MOTIVO : la scheda e' incompleta o alterata (dichiara 100 byte, il file "
                "ne ha 28): scaricarla di nuovo\r\n" +
                totals_block(1, 0, 1));
  EXPECT_EQ(file("000.ISO"), "");
}

TEST_F(Program, ManyFilesAndTheLengthCheckEndings) {
  const std::string good = sample(kSample3);
  std::string stated_minus_one = good + "\n";              // 1E 1D 0A: one byte more than stated
  std::string crlf = good + "\r\n";                        // 1E 1D 0D 0A: fails
  std::string blanks = good + "   ";                        // 1E 1D and blanks: passes
  std::string wrong_length = "9" + good.substr(1);          // 1E 1D: never compared
  const std::vector<std::pair<std::string, bool>> files = {
      {stated_minus_one, true}, {crlf, false}, {blanks, true}, {wrong_length, true}};
  for (size_t i = 0; i < 12; ++i) {
    add("f" + std::to_string(i), files[i % files.size()].first);
  }
  ASSERT_EQ(run("\r\r"), 0);
  const std::string report = file("REPORT.TXT");
  int good_lines = 0, error_lines = 0;
  for (size_t i = 0; i < 12; ++i) {
    const std::string name = "f" + std::to_string(i);
    const bool passes = files[i % files.size()].second;
    const auto line_at = report.find("\"UNIMARC\\" + name + "\"\t");
    ASSERT_NE(line_at, std::string::npos) << name;
    const std::string rest = report.substr(line_at, report.find("\r\n", line_at) - line_at);
    EXPECT_EQ(rest.find("correttamente") != std::string::npos, passes) << name;
    (passes ? good_lines : error_lines)++;
  }
  EXPECT_NE(report.find("        10) \"UNIMARC\\"), std::string::npos);
  EXPECT_NE(report.find("TOTALE FILE ELABORATI  = 12\r\nTOTALE RECORD DA IMPORTARE = 9\r\n"),
            std::string::npos);
  EXPECT_EQ(good_lines, 9);
  EXPECT_EQ(error_lines, 3);
}

TEST_F(Program, MissingFolderEnd) {
  write_file(dir / "000.MRC", "old");
  ASSERT_EQ(run("\r0"), 0);
  EXPECT_EQ(file("000.ISO"), "");
  EXPECT_FALSE(exists("000.MRC"));
  EXPECT_EQ(file("REPORT.TXT"),
            "Manca la cartella UNIMARC\r\nCreare la cartella e inserirvi i dati da elaborare");
  EXPECT_EQ(file("ELENCO.CSV"), run_list_head());  // the run list's first row only
  EXPECT_NE(out.find("\n     Manca la cartella UNIMARC\n     Creare la cartella e inserirvi i dati "
                     "da elaborare"),
            std::string::npos);
  // A folder holding only a sub-folder and a hidden file is the same.
  fs::create_directories(dir / "UNIMARC" / "sotto");
  add(".x", sample(kSample1));
  ASSERT_EQ(run(""), 0);
  EXPECT_EQ(file("REPORT.TXT").size(), 77u);
  EXPECT_EQ(file("000.ISO"), "");
}

TEST_F(Program, FileThatCannotBeOpened) {
  add("chiuso", sample(kSample1));
  add("buono", sample(kSample2));
  fs::permissions(dir / "UNIMARC" / "chiuso", fs::perms::none);
  // Root opens a file of mode 000: the program then runs as an unprivileged user.
  std::string as_user;
  if (geteuid() == 0) {
    as_user = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    if (std::system((as_user + " test -x '" CONVELA_BINARY "' 2> /dev/null").c_str()) != 0) {
      GTEST_SKIP() << "no unprivileged user can run the program here";
    }
    fs::permissions(dir, fs::perms::all);
    fs::permissions(dir / "UNIMARC", fs::perms::all);
  }
  ASSERT_EQ(run("", as_user), 0);
  const std::string report = file("REPORT.TXT");
  EXPECT_NE(report.find(file_line(1, "UNIMARC\\chiuso", false).substr(10)), std::string::npos);
  EXPECT_NE(report.find(file_line(1, "UNIMARC\\buono", true).substr(10)), std::string::npos);
  EXPECT_NE(report.find(totals_block(2, 1)), std::string::npos);
  EXPECT_EQ(file("000.ISO"), converted(sample(kSample2), "", " "));
}

TEST_F(Program, CancelKeysFromStandardInput) {
  add("a.mrc", sample(kSample1));
  write_file(dir / "000.ISO", "old");
  // Alt+C at the form: nothing on disk is touched.
  ASSERT_EQ(run("ab\x1B" "c"), 0);
  EXPECT_EQ(err, "\nCancelled at: CONVELA\n");
  EXPECT_EQ(file("000.ISO"), "old");
  EXPECT_FALSE(exists("REPORT.TXT"));
  // Ctrl+C typed ahead: the run stops before its first file; the report has its header.
  ASSERT_EQ(run("ab\r\r\x03"), 0);
  EXPECT_EQ(err, "\nCancelled at: CONVELA\n");
  EXPECT_EQ(file("REPORT.TXT"), header("AB"));
  EXPECT_EQ(file("000.ISO"), "");
  EXPECT_EQ(file("ELENCO.CSV"), run_list_head());
}

// The run list as a spreadsheet reads it (Python's csv module, ";" after the byte-order mark):
// one row per record of the report, with its outcome; names holding ";", double quotes or a
// leading "=" come back as they are.
TEST_F(Program, RunListReadsBackAsTheReportSaysInBothForms) {
  for (const auto& entry : fs::directory_iterator(testing::data_dir() / "downloads" / "UNIMARC")) {
    add(entry.path().filename().string(), testing::read_file(entry.path()));
  }
  add("25 \"virgolette\".mrc", sample(kSample1));
  for (const char* keys : {"vdpn\r\r", "vdpn\r0"}) {
    ASSERT_EQ(run(keys), 0) << keys;
    const std::string command = "python3 '" CONVELA_SOURCE_DIR "/tests/support/run_list_check.py' '" +
                                (dir / "ELENCO.CSV").string() + "' '" + (dir / "REPORT.TXT").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << keys;
    EXPECT_NE(file("ELENCO.CSV").find("\"25 \"\"virgolette\"\".mrc\""), std::string::npos);
  }
}

TEST_F(Program, ClosedStandardOutputDoesNotStopTheRun) {
  add("a.mrc", sample(kSample1));
  write_file(dir / "keys", "vdpn\r\r");
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  close(pipe_fds[0]);  // nobody reads standard output: every write to it fails
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chdir(dir.c_str()) != 0 || !freopen("keys", "r", stdin)) _exit(127);
    dup2(pipe_fds[1], STDOUT_FILENO);
    execl(CONVELA_BINARY, "convela", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_fds[1]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "stopped by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(file("000.ISO"), converted(sample(kSample1), "VDPN", " "));
  EXPECT_NE(file("REPORT.TXT").find(totals_block(1, 1)), std::string::npos);
}

// The program under valgrind's memcheck, on a few hundred real and broken files: no error, and
// the same output, report and exit status as the same run without it.
TEST_F(Program, SameRunUnderValgrind) {
#ifdef CONVELA_SANITIZE
  GTEST_SKIP() << "valgrind cannot run a program built with the address sanitizer";
#endif
  const std::vector<std::string> records = {sample(kSample1), sample(kSample2), sample(kSample3),
                                            "01000nam0 2200025   450 \x1Exx", ""};
  for (int i = 0; i < 300; ++i) {
    const std::string& record = records[i % records.size()];
    add("f" + std::to_string(i), i % records.size() < 3 ? testing::numbered(record, i) : record);
  }
  ASSERT_EQ(run("vdpn\r\r"), 0);
  const std::string iso = file("000.ISO");
  const std::string report = file("REPORT.TXT");
  ASSERT_NE(report.find(totals_block(300, 180)), std::string::npos);
  const std::string command = "cd '" + dir.string() + "' && timeout 600 valgrind --quiet "
                              "--error-exitcode=99 --log-file=valgrind.log '" CONVELA_BINARY
                              "' < keys > out 2> err";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << file("valgrind.log");
  EXPECT_TRUE(file("000.ISO") == iso);
  EXPECT_EQ(file("REPORT.TXT"), report);
}

TEST_F(Program, StopSignalAtTheFormEndsLikeACancelKey) {
  add("a.mrc", sample(kSample1));
  // Standard input is a FIFO held open, so the form waits for keys until the signal comes.
  const std::string command =
      "cd '" + dir.string() + "' && mkfifo in && { '" CONVELA_BINARY "' < in > out 2> err & "
      "pid=$!; exec 3> in; "
      "for i in $(seq 200); do grep -q '^SigBlk:.*[1-9a-f]' /proc/$pid/status 2>/dev/null && "
      "break; sleep 0.05; done; kill -TERM $pid; wait $pid; echo $? > status; exec 3>&-; }";
  std::system(command.c_str());
  EXPECT_EQ(file("status"), "0\n");
  EXPECT_EQ(file("err"), "\nCancelled at: CONVELA\n");
  EXPECT_FALSE(exists("REPORT.TXT"));
}

}  // namespace
}  // namespace convela
