// Folders and records that nobody wrote by hand: no crash, no hang, exit status 0, the right
// report line for each file, and every good file beside them still converted.
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <thread>

#include "support/iso2709_check.h"
#include "support/program_run.h"

namespace convela {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::sample;
using testing::write_file;

class HostileFolders : public testing::ProgramRun {
 protected:
  // The file line of `name`, without its number.
  std::string line_of(const std::string& name, bool converted) {
    return file_line(1, "UNIMARC\\" + name, converted).substr(10);
  }
};

std::string with_leader_bytes(std::string record, size_t at, const std::string& bytes) {
  return record.replace(at, bytes.size(), bytes);
}

// A record whose one field is `text` plus its terminator, while the directory states `stated`.
std::string record_with_field(const std::string& tag, const std::string& text, size_t stated) {
  const std::string field = text + "\x1E";
  const std::string directory = tag + as_digits(static_cast<long long>(stated), 4) + "00000\x1E";
  const size_t length = 24 + directory.size() + field.size() + 1;
  return as_digits(static_cast<long long>(length), 5) + "nam0 22" +
         as_digits(static_cast<long long>(24 + directory.size()), 5) + "   450 " + directory +
         field + "\x1D";
}

TEST_F(HostileFolders, EveryEntryGetsItsOutcome) {
  const std::string good = sample(testing::kSample3);
  const std::vector<std::pair<std::string, std::pair<std::string, bool>>> files = {
      {"vuoto", {"", false}},
      {"grande", {good + std::string(50 * 1024 * 1024, ' '), true}},
      {"con spazi.mrc", {good, true}},
      {"virgolette \"'`.mrc", {good, true}},
      {"tab\tqui.mrc", {good, true}},
      {"a capo\nqui.mrc", {good, true}},
      {"\x1B[31mrosso\x1B[0m\x1B]0;titolo\x07.mrc", {good, true}},
      {"latin\xE8\xFF.mrc", {good, true}},
      {std::string(251, 'n') + ".mrc", {good, true}},
      {"base-00000", {with_leader_bytes(good, 12, "00000"), false}},
      {"base-00013", {with_leader_bytes(good, 12, "00013"), false}},
      {"base-00024", {with_leader_bytes(good, 12, "00024"), false}},
      {"base-00025", {with_leader_bytes(good, 12, "00025"), false}},  // no directory: no title
      {"base-lettere", {with_leader_bytes(good, 12, "0x1y9"), false}},
      {"lunghezza-lettere", {with_leader_bytes(good, 0, "0a1b2"), true}},  // ends 1E 1D
      {"campo-10000", {record_with_field("300", "  \x1F" "a" + std::string(9995, 'x'), 9999), false}},
      {"classe-9999", {record_with_field("676", "  \x1F" "a" + std::string(9994, '9'), 9999), false}},
      {"directory-corta", {[&] {
         std::string cut = good.substr(0, 24 + 12 * 3 + 5);
         return with_leader_bytes(cut, 0, as_digits(static_cast<long long>(cut.size()), 5));
       }(), false}},  // its three entries hold no title
  };
  for (const auto& [name, content] : files) add(name, content.first);
  ASSERT_EQ(mkfifo((dir / "UNIMARC" / "coda").c_str(), 0600), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = (dir / "UNIMARC" / "presa").string();
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::copy(socket_path.begin(), socket_path.end(), address.sun_path);
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  fs::create_directory(dir / "sotto");
  fs::create_directory_symlink(dir / "sotto", dir / "UNIMARC" / "collegamento");

  ASSERT_EQ(run("vdpn\r0"), 0);
  close(sock);
  const std::string report = file("REPORT.TXT");
  int converted = 0;
  for (const auto& [name, content] : files) {
    EXPECT_NE(report.find(line_of(name, content.second)), std::string::npos) << name;
    converted += content.second ? 1 : 0;
  }
  EXPECT_NE(report.find(totals_block(static_cast<long long>(files.size()), converted)),
            std::string::npos);
  for (const char* special : {"coda", "presa", "collegamento"}) {
    EXPECT_EQ(report.find(special), std::string::npos) << special;
  }
  std::string problem;
  const auto records = testing::split_records(file("000.MRC"), problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(static_cast<int>(records.size()), converted);
  for (const std::string& record : records) EXPECT_EQ(testing::iso2709_problem(record), "");
  EXPECT_EQ(out.find('\x1B'), std::string::npos);  // names reach the screen as text only
}

// What the screen shows, sent to a file, when the outputs cannot be made.
std::string outputs_not_made(const std::string& message) {
  return "\n" + message +
         "\nControllare che la cartella non sia protetta in scrittura e che il file non sia\n"
         "aperto in un altro programma.\nPress any key to continue...\n";
}

// A folder named 000.MRC beside the earlier run's 000.ISO, REPORT.TXT and ELENCO.CSV: the run
// stops, and the earlier run's result stays whole.
TEST_F(HostileFolders, AnOutputNameTakenByAFolderStopsTheRun) {
  add("a.mrc", sample(testing::kSample1));
  fs::create_directory(dir / "000.MRC");
  write_file(dir / "000.ISO", "old iso");
  write_file(dir / "REPORT.TXT", "old report");
  write_file(dir / "ELENCO.CSV", "old list");
  ASSERT_EQ(run("\r0"), 1);
  EXPECT_TRUE(out.ends_with(outputs_not_made("ERRORE : impossibile eliminare il file 000.MRC")))
      << out;
  EXPECT_EQ(out.find("elaborazione il file"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(dir / "000.MRC"));
  EXPECT_EQ(file("000.ISO"), "old iso");
  EXPECT_EQ(file("REPORT.TXT"), "old report");
  EXPECT_EQ(file("ELENCO.CSV"), "old list");
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_FALSE(entry.path().filename().string().ends_with(".precedente")) << entry.path();
  }
  EXPECT_EQ(file("UNIMARC/a.mrc"), sample(testing::kSample1));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "UNIMARC"), fs::directory_iterator()), 1);
}

TEST_F(HostileFolders, LinksLeftInPlaceOfTheOutputAreNotFollowed) {
  add("a.mrc", sample(testing::kSample1));
  write_file(dir / "altrove", "da non toccare");
  fs::create_symlink(dir / "altrove", dir / "000.ISO");
  fs::create_symlink(dir / "altrove", dir / "REPORT.TXT");
  ASSERT_EQ(run("\r\r"), 0);
  EXPECT_EQ(file("altrove"), "da non toccare");
  EXPECT_FALSE(fs::is_symlink(dir / "000.ISO"));
  EXPECT_EQ(file("000.ISO"), converted(sample(testing::kSample1), "", " "));
}

// A protected folder (a CD, a folder the user may not write): with no leftover, "000.ISO" cannot
// be created; with one, the leftover cannot be removed. Nothing is converted either way.
TEST_F(HostileFolders, ReadOnlyFolderStopsTheRun) {
  add("a.mrc", sample(testing::kSample1));
  std::string as_user;
  if (geteuid() == 0) {
    as_user = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    if (std::system((as_user + " test -x '" CONVELA_BINARY "' 2> /dev/null").c_str()) != 0) {
      GTEST_SKIP() << "no unprivileged user can run the program here";
    }
  }
  for (const bool leftover : {false, true}) {
    if (leftover) write_file(dir / "000.MRC", "old");
    // Standard input and output go to files made before the folder turned read-only.
    write_file(dir / "keys", "\r\r");
    write_file(dir / "out", "");
    write_file(dir / "err", "");
    if (geteuid() == 0) {
      fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                               fs::perms::others_read);
      fs::permissions(dir / "UNIMARC", fs::perms::all);
    } else {
      fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const int status = run("\r\r", as_user);
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(status, 1) << leftover;
    EXPECT_TRUE(out.ends_with(outputs_not_made(
        leftover ? "ERRORE : impossibile eliminare il file 000.MRC"
                 : "ERRORE : impossibile creare il file 000.ISO")))
        << out;
    EXPECT_FALSE(exists("000.ISO"));
    EXPECT_FALSE(exists("REPORT.TXT"));
    if (leftover) {
      EXPECT_EQ(file("000.MRC"), "old");
    }
  }
}

// A run killed outright: the output holds whole records, then at most one cut record that no
// report line names; every whole report line names a record that the output holds whole.
TEST_F(HostileFolders, KilledMidRunNamesOnlyWholeRecords) {
  fs::create_directories(dir / "UNIMARC");
  const std::string good = sample(testing::kSample2);
  for (int i = 0; i < 20000; ++i) write_file(dir / "UNIMARC" / ("f" + std::to_string(i)), testing::numbered(good, i));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    freopen("/dev/null", "r", stdin);
    freopen("/dev/null", "w", stdout);
    execl(CONVELA_BINARY, "convela", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Wait until a good part of the run is done (the report and the run list name some files),
  // then kill it without warning.
  const auto size_of = [&](const char* name) {
    std::error_code not_there_yet;
    const auto size = fs::file_size(dir / name, not_there_yet);
    return not_there_yet ? 0 : size;
  };
  for (int i = 0; i < 1000 && (size_of("REPORT.TXT") < 5000 || size_of("ELENCO.CSV") < 1000); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it could be killed";

  const std::string report = file("REPORT.TXT");
  EXPECT_EQ(report.find("TOTALE"), std::string::npos);
  size_t lines = 0;
  for (size_t at = report.find(" - File correttamente elaborato \r\n"); at != std::string::npos;
       at = report.find(" - File correttamente elaborato \r\n", at + 1)) {
    ++lines;
  }
  // The whole records, each in its lines of 80 bytes ended by CR LF; what follows them is one
  // record cut short.
  const std::string iso = file("000.ISO");
  size_t whole = 0;
  size_t at = 0;
  while (at + 5 <= iso.size()) {
    const size_t length = std::stoul(iso.substr(at, 5));
    const size_t size = length + 2 * ((length + 79) / 80);
    if (at + size > iso.size()) break;
    std::string problem;
    const std::string record = testing::join_iso_lines(iso.substr(at, size), problem);
    ASSERT_EQ(problem, "") << "record " << whole;
    ASSERT_EQ(testing::iso2709_problem(record), "") << "record " << whole;
    ++whole;
    at += size;
  }
  EXPECT_LT(iso.size() - at, good.size() + 2 * ((good.size() + 79) / 80));
  // Records are written before the report lines that name them: the kill may fall between the
  // two, so the output may hold records the report does not name yet, never the other way round.
  EXPECT_GE(whole, lines);
  EXPECT_GT(lines, 0u);
  // The run list is written after the report lines it repeats: whole rows, each naming a record
  // that the output holds, then at most one row cut by the kill (as the output may end with one
  // cut record: a write in progress is not finished for a program killed outright).
  const std::string list = file("ELENCO.CSV");
  const size_t whole_rows_end = list.rfind("\r\n") + 2;
  size_t rows = 0;
  for (size_t start = list.find("\r\n") + 2; start < whole_rows_end; start = list.find("\r\n", start) + 2) {
    EXPECT_NE(list.substr(start, list.find("\r\n", start) - start).find(";importare;"), std::string::npos);
    ++rows;
  }
  EXPECT_GT(rows, 0u);
  EXPECT_LE(rows, lines);
}

}  // namespace
}  // namespace convela
