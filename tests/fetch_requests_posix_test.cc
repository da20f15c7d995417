// The records of a list RICHIESTE.TXT fetched by the built program, from catalogues on 127.0.0.1
// only: Zebra serving real SBN records (each record fetched must be byte for byte what yaz-client
// fetches for the same query), and catalogues of the test's own that stay silent, end the session
// or answer as a hostile server would. Every server is started here, bounded in time, and stopped.
// (A program test: it runs CONVELA_BINARY through ProgramRun.)
#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "support/catalogue_servers.h"
#include "support/program_run.h"

namespace convela::testing {
namespace {

using Clock = std::chrono::steady_clock;

fs::path unimarc_dir() { return data_dir() / "unimarc"; }

const char* const kSbn = "sbn-bncf-sbnweb";
const char* const kSbnXml = "sbn-bncf-unimarcxml";

std::vector<fs::path> sbn_records() {
  std::vector<fs::path> records;
  for (const char* folder : {kSbn, kSbnXml}) {
    for (const auto& entry : fs::directory_iterator(unimarc_dir() / folder)) records.push_back(entry.path());
  }
  std::sort(records.begin(), records.end());
  return records;
}

// The files of a folder, by name.
std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The records of a 000.MRC, in order of their bytes: each is made from its file alone, so the
// order the folder was listed in changes none of them.
std::vector<std::string> records_of(const std::string& output) {
  std::vector<std::string> records;
  for (std::size_t from = 0, end; (end = output.find('\x1D', from)) != std::string::npos; from = end + 1) {
    records.push_back(output.substr(from, end + 1 - from));
  }
  std::sort(records.begin(), records.end());
  return records;
}

// A line of the list, what becomes of it, and for a record fetched the file it is written to.
struct Line {
  std::string text;
  const char* shown;     // the end of its screen line; nullptr: not a request
  const char* reason;    // its report line's reason; nullptr: it leaves the list
  const char* written;   // the file it is fetched into
};

class FetchRequests : public ProgramRun {};

TEST_F(FetchRequests, AListAgainstZebraServingRealRecords) {
  const std::vector<fs::path> records = sbn_records();
  ZebraServer zebra(records);
  ASSERT_EQ(zebra.problem(), "") << "Debian's idzebra-2.0 and yaz are needed";
  // A book the cataloguer downloaded already by hand.
  add("ANA0000607.mrc", read_file(unimarc_dir() / kSbn / "bncf-sbnweb-0013.mrc"));

  const char* const kNotFoundBid = "nessuna scheda nel catalogo con questo BID: controllare il BID nell'OPAC";
  const char* const kNotFoundIsbn = "nessuna scheda nel catalogo con questo ISBN: cercare il libro nell'OPAC per titolo";
  const char* const kWrongCheck = "l'ultima cifra dell'ISBN non torna: ricopiare il numero dal libro";
  const char* const kNoRequest = "non e' un BID ne' un ISBN: correggere la riga";
  const Line lines[] = {
      {"# libri arrivati il 3 gennaio", nullptr, nullptr, nullptr},
      {"IT\\ICCU\\ANA\\0279640", "BID ANA0279640: trovata ANA0279640", nullptr, "ANA0279640.mrc"},
      {"AGR\\0002256", "BID AGR0002256: trovata AGR0002256", nullptr, "AGR0002256.mrc"},
      {"agr0003916", "BID AGR0003916: trovata AGR0003916", nullptr, "AGR0003916.mrc"},
      {"ANA0000041\r", "BID ANA0000041: trovata ANA0000041", nullptr, "ANA0000041.mrc"},
      {"   ANA0000088  ", "BID ANA0000088: trovata ANA0000088", nullptr, "ANA0000088.mrc"},
      {"", nullptr, nullptr, nullptr},
      {"9788856623970", "ISBN 9788856623970: trovata AGR0006165", nullptr, "AGR0006165.mrc"},
      {"978-88-6164-367-3", "ISBN 9788861643673: trovata AGR0007439", nullptr, "AGR0007439.mrc"},
      {"88-04-50507-9", "ISBN 8804505079: trovata ANA0088718", nullptr, "ANA0088718.mrc"},
      {"880446884X", "ISBN 880446884X: trovata ANA0022985", nullptr, "ANA0022985.mrc"},
      // Known to the catalogue only in the other form: an ISBN-13 of a record with its ISBN-10,
      // and the other way round.
      {"978 88 7983 002 7", "ISBN 9788879830027: trovata ANA0095699", nullptr, "ANA0095699.mrc"},
      {"8804673397", "ISBN 8804673397: trovata AGR0014915", nullptr, "AGR0014915.mrc"},
      // Asked once: the later line is satisfied by the first.
      {"ANA0279640", "BID ANA0279640: gia' presente", nullptr, nullptr},
      // Found, its file is there: not written again.
      {"9788871006826", "ISBN 9788871006826: gia' presente", nullptr, nullptr},
      {"ANA0000607", "BID ANA0000607: gia' presente", nullptr, nullptr},
      {"CFI0893220", "BID CFI0893220: trovata CFI0893220", nullptr, "CFI0893220.mrc"},
      {"9788868300142", "ISBN 9788868300142: trovata CFI0899224", nullptr, "CFI0899224.mrc"},
      {"SGE0046714", "BID SGE0046714: trovata SGE0046714", nullptr, "SGE0046714.mrc"},
      {"8806116142", "ISBN 8806116142: trovata CFI0012299", nullptr, "CFI0012299.mrc"},
      {"ANA9999999", "BID ANA9999999: non trovata", kNotFoundBid, nullptr},
      {"9788804000006", "ISBN 9788804000006: non trovata", kNotFoundIsbn, nullptr},
      {"9791234567896", "ISBN 9791234567896: non trovata", kNotFoundIsbn, nullptr},
      {"9788871006825", "9788871006825: richiesta non riconosciuta", kWrongCheck, nullptr},
      {"8871006827", "8871006827: richiesta non riconosciuta", kWrongCheck, nullptr},
      {"Daisy Miller", "Daisy Miller: richiesta non riconosciuta", kNoRequest, nullptr},
      {"#ANA0182163", nullptr, nullptr, nullptr},
      {"ANA0182163", "BID ANA0182163: trovata ANA0182163", nullptr, "ANA0182163.mrc"},
      {"ANA0185870", "BID ANA0185870: trovata ANA0185870", nullptr, "ANA0185870.mrc"},
      {"ana\\0294728", "BID ANA0294728: trovata ANA0294728", nullptr, "ANA0294728.mrc"},
      {"IT\\ICCU\\ANA\\0296578", "BID ANA0296578: trovata ANA0296578", nullptr, "ANA0296578.mrc"},
      {"9788845907555", "ISBN 9788845907555: trovata ANA0399540", nullptr, "ANA0399540.mrc"},
      {"9788856738346", "ISBN 9788856738346: trovata ANA0399836", nullptr, "ANA0399836.mrc"},
      {"88-17-12711-6", "ISBN 8817127116: gia' presente", nullptr, nullptr},
      {"AQ10014636", "BID AQ10014636: trovata AQ10014636", nullptr, "AQ10014636.mrc"},
      {"9788807900921", "ISBN 9788807900921: trovata ANA0493852", nullptr, "ANA0493852.mrc"},
      {"ANA0000403", "BID ANA0000403: trovata ANA0000403", nullptr, "ANA0000403.mrc"},
      {"ANA0000576", "BID ANA0000576: trovata ANA0000576", nullptr, "ANA0000576.mrc"},
      {"9788846825162", "ISBN 9788846825162: gia' presente", nullptr, nullptr},
      {"123", "123: richiesta non riconosciuta", kNoRequest, nullptr},
      {"ANA0000582", "BID ANA0000582: trovata ANA0000582", nullptr, "ANA0000582.mrc"},
  };
  std::string list = "\xEF\xBB\xBF";
  std::string left;  // what the list must keep: the lines not satisfied, byte for byte
  std::string block, rows;
  int requests = 0, fetched = 0, there = 0, missing = 0;
  for (std::size_t k = 0; k < std::size(lines); ++k) {
    const Line& line = lines[k];
    list += line.text + "\n";
    requests += line.shown != nullptr ? 1 : 0;
    fetched += line.written != nullptr ? 1 : 0;
    if (line.shown == nullptr || line.reason != nullptr) left += line.text + "\n";
    if (line.shown != nullptr && line.written == nullptr && line.reason == nullptr) ++there;
    if (line.reason != nullptr) {
      ++missing;
      std::string shown = line.text;
      shown.erase(0, shown.find_first_not_of(' '));
      block += "   RICHIESTA riga " + std::to_string(k + 1) + " : " + shown + ": " + line.reason + "\r\n";
    }
  }
  write_file(dir / "RICHIESTE.TXT", list);

  const auto started = Clock::now();
  ASSERT_EQ(run("\r0", "", "--server " + zebra.address()), 0) << out << err;
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
  std::cout << requests << " requests fetched and converted in " << took << " ms\n";

  // Each line on the screen as it was answered, before the conversion's lines.
  EXPECT_NE(out.find("Richieste da RICHIESTE.TXT: " + std::to_string(requests) + " (catalogo: 127.0.0.1)"),
            std::string::npos) << out;
  int k = 0;
  for (const Line& line : lines) {
    if (line.shown == nullptr) continue;
    const std::string count = std::to_string(++k) + "/" + std::to_string(requests) + " ";
    EXPECT_NE(out.find(count + line.shown), std::string::npos) << count << line.shown;
  }
  EXPECT_LT(out.find(std::to_string(requests) + "/" + std::to_string(requests) + " BID ANA0000582"), out.find("E' in elaborazione"));

  // Every record fetched is what yaz-client fetches for the same query, and the real record.
  std::set<std::string> real_records;
  for (const fs::path& record : records) real_records.insert(read_file(record));
  std::set<std::string> expected = {"ANA0000607.mrc"};
  for (const Line& line : lines) {
    if (line.written == nullptr) continue;
    expected.insert(line.written);
    const std::string bid = std::string(line.written).substr(0, 10);
    const std::string bytes = read_file(dir / "UNIMARC" / line.written);
    EXPECT_EQ(bytes, yaz_client_fetch(zebra.port(), "nopac", 1032, "ITICCU" + bid)) << line.written;
    if (std::isdigit(static_cast<unsigned char>(line.text[0])) && line.text.find(' ') == std::string::npos) {
      std::string digits;
      for (const char c : line.text) {
        if (c != '-') digits += c;
      }
      const std::string by_isbn = yaz_client_fetch(zebra.port(), "nopac", 7, digits);
      if (!by_isbn.empty()) {
        EXPECT_EQ(bytes, by_isbn) << line.text;
      }
    }
    EXPECT_EQ(real_records.count(bytes), 1u) << line.written << " is not a real record byte for byte";
  }
  EXPECT_EQ(names_in(dir / "UNIMARC"), expected);

  // The list keeps only what is still to do.
  EXPECT_EQ(file("RICHIESTE.TXT"), "\xEF\xBB\xBF" + left);

  // The report's block below the header, before the files' lines; the total with the others.
  const std::string report = file("REPORT.TXT");
  const std::string head = "RICHIESTE DA RICHIESTE.TXT: " + std::to_string(requests) + " (scaricate " +
                           std::to_string(fetched) + ", gia' presenti " + std::to_string(there) +
                           ", non scaricate " + std::to_string(missing) + ")\r\n";
  EXPECT_EQ(report.substr(0, header("").size() + head.size() + block.size()), header("") + head + block) << report;
  EXPECT_NE(report.find("TOTALE RICHIESTE NON SCARICATE = " + std::to_string(missing) + "\r\n"), std::string::npos);
  EXPECT_NE(out.find("TOTALE RICHIESTE NON SCARICATE = " + std::to_string(missing)), std::string::npos);
  EXPECT_NE(report.find("TOTALE RECORD DA IMPORTARE = " + std::to_string(fetched + 1) + "\r\n"), std::string::npos);

  // The run list: the requests not satisfied first, then a row for each file.
  const std::string list_file = file("ELENCO.CSV");
  EXPECT_NE(list_file.find("\r\n;RICHIESTE.TXT;21;ANA9999999;;;;;non scaricata;" + std::string(kNotFoundBid) + "\r\n"),
            std::string::npos) << list_file;
  EXPECT_NE(list_file.find(";RICHIESTE.TXT;22;;=\"9788804000006\";;;;non scaricata;"), std::string::npos);
  EXPECT_NE(list_file.find(";RICHIESTE.TXT;26;Daisy Miller;;;;;non scaricata;"), std::string::npos);
  EXPECT_LT(list_file.find(";RICHIESTE.TXT;40;=\"123\";"), list_file.find("\r\n1;"));

  // The conversion of what was fetched is that of the same files put there by hand.
  const fs::path by_hand = dir / "a mano";
  fs::create_directories(by_hand / "UNIMARC");
  for (const std::string& name : expected) fs::copy_file(dir / "UNIMARC" / name, by_hand / "UNIMARC" / name);
  write_file(by_hand / "keys", "\r0");
  const std::string command = "cd '" + by_hand.string() + "' && timeout 60 '" CONVELA_BINARY "' < keys > out 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(records_of(file("000.MRC")), records_of(read_file(by_hand / "000.MRC")));
  EXPECT_EQ(records_of(file("000.MRC")).size(), expected.size());
  fs::remove_all(by_hand);

  // A second run asks again only what is left, and fetches nothing.
  const std::string unimarc_before = file("UNIMARC/ANA0279640.mrc");
  ASSERT_EQ(run("\r0", "", "--server " + zebra.address()), 0) << out;
  EXPECT_EQ(names_in(dir / "UNIMARC"), expected);
  EXPECT_EQ(file("RICHIESTE.TXT"), "\xEF\xBB\xBF" + left);
  EXPECT_NE(file("REPORT.TXT").find("RICHIESTE DA RICHIESTE.TXT: " + std::to_string(missing) +
                                   " (scaricate 0, gia' presenti 0, non scaricate " + std::to_string(missing) + ")"),
            std::string::npos);
}

// The fetch under valgrind's memcheck, against Zebra: no error, and the same records and list.
TEST_F(FetchRequests, AListUnderValgrind) {
#ifdef CONVELA_SANITIZE
  GTEST_SKIP() << "valgrind cannot run a program built with the address sanitizer";
#endif
  ZebraServer zebra(sbn_records());
  ASSERT_EQ(zebra.problem(), "");
  write_file(dir / "RICHIESTE.TXT", "ANA0279640\r\n978-88-6164-367-3\r\n8804673397\r\nANA9999999\r\nxyz\r\n");
  write_file(dir / "keys", "\r\r");
  const std::string command = "cd '" + dir.string() + "' && timeout 600 valgrind --quiet --error-exitcode=99 "
                              "--log-file=valgrind.log '" CONVELA_BINARY "' --server " + zebra.address() +
                              " < keys > out 2> err";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << file("valgrind.log");
  EXPECT_EQ(names_in(dir / "UNIMARC"), (std::set<std::string>{"AGR0007439.mrc", "AGR0014915.mrc", "ANA0279640.mrc"}));
  EXPECT_EQ(file("UNIMARC/ANA0279640.mrc"), read_file(unimarc_dir() / kSbn / "bncf-sbnweb-0001.mrc"));
  EXPECT_EQ(file("RICHIESTE.TXT"), "ANA9999999\r\nxyz\r\n");
}

// The field's own test server: the diagnostic of a database it does not have, then, in its own
// database, a numeric ISBN found that many times over in MARC 21 records, none of them named.
TEST_F(FetchRequests, AgainstYazZtest) {
  YazZtest ztest;
  ASSERT_TRUE(ztest.ready()) << "yaz-ztest (Debian's yaz) did not start";
  const std::string port = std::to_string(ztest.port());
  write_file(dir / "RICHIESTE.TXT", "ANA0279640\n");
  ASSERT_EQ(run("\r\r", "", "--server 127.0.0.1:" + port + "/nopac"), 0) << out;
  EXPECT_NE(file("REPORT.TXT").find("   RICHIESTA riga 1 : ANA0279640: il catalogo ha risposto con l'errore 109 "
                                    "(nopac): riprovare con la prossima conversione\r\n"),
            std::string::npos) << file("REPORT.TXT");
  EXPECT_NE(out.find("1/1 BID ANA0279640: errore del catalogo"), std::string::npos) << out;

  write_file(dir / "RICHIESTE.TXT", "8804505079\n");
  ASSERT_EQ(run("\r\r", "", "--server 127.0.0.1:" + port + "/Default"), 0) << out;
  EXPECT_NE(file("REPORT.TXT").find("   RICHIESTA riga 1 : 8804505079: 8804505079 schede con questo ISBN (...): "
                                    "scrivere nell'elenco il BID della scheda giusta\r\n"),
            std::string::npos) << file("REPORT.TXT");
  EXPECT_EQ(file("RICHIESTE.TXT"), "8804505079\n");
  EXPECT_EQ(names_in(dir / "UNIMARC"), std::set<std::string>{});
}

// Without the list, nothing goes to the network and the outputs are as they always were: the
// catalogue named is one nobody listens on.
TEST_F(FetchRequests, WithoutAListNothingIsAsked) {
  add("a.mrc", read_file(unimarc_dir() / kSbn / "bncf-sbnweb-0001.mrc"));
  ScriptedCatalogue catalogue([](unsigned char, const std::string&) { return std::string(answers::init()); }, 20);
  ASSERT_EQ(run("\r\r", "", "--server " + catalogue.address()), 0);
  const std::string without = file("REPORT.TXT");
  EXPECT_EQ(without.find("RICHIEST"), std::string::npos);
  // A list of comments and blank lines only asks nothing either.
  write_file(dir / "RICHIESTE.TXT", "# nessun libro oggi\r\n\r\n");
  ASSERT_EQ(run("\r\r", "", "--server " + catalogue.address()), 0);
  EXPECT_EQ(file("REPORT.TXT"), without);
  EXPECT_EQ(file("RICHIESTE.TXT"), "# nessun libro oggi\r\n\r\n");
  EXPECT_EQ(catalogue.connections(), 0);
  EXPECT_EQ(out.find("Richieste"), std::string::npos);
}

// A catalogue that cannot be reached or does not answer: the ERRORE line on the screen and in the
// report within the time limits, the list left whole, the folder converted all the same, exit 1.
TEST_F(FetchRequests, ACatalogueThatDoesNotAnswerLeavesTheListWhole) {
  struct Case {
    const char* what;
    ScriptedCatalogue::Answer answer;  // nullptr: nobody listens
    int seconds;                       // the longest the run may take
  } const cases[] = {
      {"nobody listening", nullptr, 15},
      {"a Close after Init", [](unsigned char, const std::string&) { return answers::server_close(); }, 15},
      {"the connection dropped at the Search",
       [](unsigned char kind, const std::string&) { return kind == 0xB4 ? answers::init() : std::string("close"); }, 15},
      {"no Z39.50 at all", [](unsigned char, const std::string&) { return std::string("HTTP/1.1 400 Bad Request\r\n\r\n"); }, 15},
      {"Init refused", [](unsigned char, const std::string&) { return answers::init(false); }, 15},
      {"silence", [](unsigned char, const std::string&) { return std::string(); }, 45},
  };
  add("a.mrc", read_file(unimarc_dir() / kSbn / "bncf-sbnweb-0001.mrc"));
  const std::string list = "ANA0000041\r\n9788856623970\r\nnon so\r\n";
  for (const Case& c : cases) {
    write_file(dir / "RICHIESTE.TXT", list);
    std::unique_ptr<ScriptedCatalogue> catalogue;
    std::string address = "127.0.0.1:" + std::to_string(free_port()) + "/nopac";
    if (c.answer) {
      catalogue = std::make_unique<ScriptedCatalogue>(c.answer, 60);
      address = catalogue->address();
    }
    const std::string port = address.substr(0, address.find('/'));
    const auto started = Clock::now();
    EXPECT_EQ(run("\r\r", "", "--server " + address), 1) << c.what;
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(c.seconds)) << c.what;
    const std::string error = "ERRORE : il catalogo " + port + " non risponde: le richieste restano in RICHIESTE.TXT";
    // On the screen in two lines within 80 columns.
    EXPECT_NE(out.find("ERRORE : il catalogo " + port + " non risponde:\n"), std::string::npos) << c.what << "\n" << out;
    EXPECT_NE(out.find("\nle richieste restano in RICHIESTE.TXT\n"), std::string::npos) << c.what;
    const std::string report = file("REPORT.TXT");
    EXPECT_NE(report.find(error + "\r\n"), std::string::npos) << c.what;
    EXPECT_NE(report.find("   RICHIESTA riga 1 : ANA0000041: non richiesta"), std::string::npos) << c.what;
    EXPECT_NE(report.find("TOTALE RECORD DA IMPORTARE = 1\r\n"), std::string::npos) << c.what;
    EXPECT_EQ(file("RICHIESTE.TXT"), list) << c.what;
    EXPECT_EQ(names_in(dir / "UNIMARC"), std::set<std::string>{"a.mrc"}) << c.what;
  }
}

// A stop (the cancel keys, or here SIGTERM) while the run waits on a catalogue that went silent
// ends the run within a second; what was fetched is kept and has left the list.
TEST_F(FetchRequests, AStopDuringAWaitKeepsWhatWasFetched) {
  const std::string real = read_file(unimarc_dir() / kSbn / "bncf-sbnweb-0001.mrc");
  ScriptedCatalogue catalogue([&](unsigned char kind, const std::string& request) -> std::string {
    if (kind == 0xB4) return answers::init();
    if (kind == 0xB6) return request.find("ITICCUANA0279640") != std::string::npos ? answers::search(1) : std::string();
    if (kind == 0xB8) return answers::present({answers::name_plus_record(real)});
    return std::string();
  });
  write_file(dir / "RICHIESTE.TXT", "ANA0279640\nAGR0002256\nAGR0003916\n");
  const std::string server = catalogue.address();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    const int none = open("/dev/null", O_RDONLY);
    const int screen = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errors = open("err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(none, STDIN_FILENO);
    dup2(screen, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    alarm(60);
    execl(CONVELA_BINARY, CONVELA_BINARY, "--server", server.c_str(), static_cast<char*>(nullptr));
    _exit(121);
  }
  // Waits until the first book is in and the second is being asked for.
  for (const auto until = Clock::now() + std::chrono::seconds(20);
       Clock::now() < until && catalogue.searches() < 2;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the run did not wait for the silent catalogue";
  const auto sent = Clock::now();
  kill(pid, SIGTERM);
  int status = -1;
  while (waitpid(pid, &status, WNOHANG) == 0 && Clock::now() - sent < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_LT(Clock::now() - sent, std::chrono::seconds(1));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(file("err").find("Cancelled at: RICHIESTE CONVELA"), std::string::npos) << file("err");
  EXPECT_EQ(file("UNIMARC/ANA0279640.mrc"), real);
  EXPECT_EQ(file("RICHIESTE.TXT"), "AGR0002256\nAGR0003916\n");
  EXPECT_EQ(names_in(dir / "UNIMARC"), std::set<std::string>{"ANA0279640.mrc"});
  // The report tells what was fetched before the stop.
  EXPECT_NE(file("REPORT.TXT").find("RICHIESTE DA RICHIESTE.TXT: 3 (scaricate 1, gia' presenti 0, non scaricate 2)"),
            std::string::npos) << file("REPORT.TXT");
}

// A BID that "ITICCU" and its 10 characters do not find is asked once more as the records write
// it; an ISBN once more in its other form; nothing more.
TEST_F(FetchRequests, WhatIsNotFoundIsAskedOnceMoreInItsOtherForm) {
  const std::string real = read_file(unimarc_dir() / kSbn / "bncf-sbnweb-0001.mrc");
  std::vector<std::string> terms;
  ScriptedCatalogue catalogue([&](unsigned char kind, const std::string& request) -> std::string {
    if (kind == 0xB4) return answers::init();
    if (kind == 0xB8) return answers::present({answers::name_plus_record(real)});
    if (kind != 0xB6) return std::string();
    for (const char* term : {"ITICCUANA0279640", "IT\\ICCU\\ANA\\0279640", "ITICCUAGR0002256",
                             "IT\\ICCU\\AGR\\0002256", "8804505079", "9788804505075"}) {
      if (request.find(term) != std::string::npos) terms.push_back(term);
    }
    return answers::search(request.find("IT\\ICCU\\ANA\\0279640") != std::string::npos ? 1 : 0);
  });
  write_file(dir / "RICHIESTE.TXT", "ana0279640\nAGR0002256\n978-88-04-50507-5\n");
  ASSERT_EQ(run("\r\r", "", "--server " + catalogue.address()), 0) << out;
  EXPECT_EQ(terms, (std::vector<std::string>{"ITICCUANA0279640", "IT\\ICCU\\ANA\\0279640", "ITICCUAGR0002256",
                                             "IT\\ICCU\\AGR\\0002256", "9788804505075", "8804505079"}));
  EXPECT_EQ(file("UNIMARC/ANA0279640.mrc"), real);
  EXPECT_EQ(file("RICHIESTE.TXT"), "AGR0002256\n978-88-04-50507-5\n");
}

// What a hostile or odd catalogue sends: a record whose 001 is a path, several records for one
// ISBN with control bytes in a title, a MARC 21 record, a diagnostic, then an answer far too
// large. Nothing is written outside UNIMARC, nothing reaches the screen or the report with its
// control bytes, and what was not satisfied stays in the list.
TEST_F(FetchRequests, HostileAnswersWriteNothingOutsideUnimarc) {
  const std::string real = read_file(unimarc_dir() / kSbn / "bncf-sbnweb-0001.mrc");
  const std::string path_id = unimarc_record({{"001", "../../../tmp/x\x1B"}, {"200", "1 \x1F" "aTitolo"}});
  const std::string escape_title = unimarc_record({{"001", "IT\\ICCU\\BVE\\0000001"}, {"200", "1 \x1F" "aTi\x1B[2Jtolo"}});
  const std::string other = unimarc_record({{"001", "IT\\ICCU\\BVE\\0000002"}, {"200", "1 \x1F" "aAltro"}});
  std::string term;  // the one searched last
  ScriptedCatalogue catalogue([&](unsigned char kind, const std::string& request) -> std::string {
    if (kind == 0xB4) return answers::init();
    if (kind == 0xB6) {
      for (const char* t : {"ITICCUAAA0000001", "ITICCUBBB0000002", "ITICCUDDD0000004", "9788856623970",
                            "ITICCUCCC0000003"}) {
        if (request.find(t) != std::string::npos) term = t;
      }
      if (term == "ITICCUDDD0000004") {
        // Bib-1 diagnostic 114, unsupported use attribute, with its added text.
        Text diag;
        Text oid;
        ber::append_element(oid, ber::Tag{ber::TagClass::Universal, false, 6}, "\x2A\x86\x48\xCE\x13\x04\x01");
        Text code;
        ber::append_integer_contents(code, 114);
        Text inner = oid;
        ber::append_element(inner, ber::Tag{ber::TagClass::Universal, false, 2}, code);
        ber::append_element(inner, ber::Tag{ber::TagClass::Universal, false, 26}, "1032\x07");
        Text records;  // nonSurrogateDiagnostic [130], a DefaultDiagFormat's contents
        ber::append_element(records, ber::Tag{ber::TagClass::Context, true, 130}, inner);
        return answers::element(23, true, answers::integer(23, 0) + answers::integer(24, 0) + answers::integer(25, 0) +
                                              answers::element(22, false, std::string(1, '\0')) +
                                              answers::integer(26, 3) + records);
      }
      return answers::search(term == "9788856623970" ? 3 : 1);
    }
    if (kind == 0xB8) {
      if (term == "ITICCUAAA0000001") return answers::present({answers::name_plus_record(path_id)});
      if (term == "ITICCUBBB0000002") return answers::present({answers::name_plus_record(real, answers::kMarc21)});
      if (term == "9788856623970") {
        return answers::present({answers::name_plus_record(escape_title), answers::name_plus_record(other),
                                 answers::name_plus_record(real)});
      }
      // A length far beyond what any answer may have.
      return std::string("\xB9\x84\x7F\xFF\xFF\xFF", 6);
    }
    return std::string();
  });
  const std::string list = "AAA0000001\nBBB0000002\nDDD0000004\n9788856623970\nCCC0000003\nEEE0000005\n";
  write_file(dir / "RICHIESTE.TXT", list);
  const std::set<std::string> outside_before = names_in(dir);
  EXPECT_EQ(run("\r\r", "", "--server " + catalogue.address()), 1) << out;

  // The record whose 001 is a path is named by the request.
  EXPECT_EQ(names_in(dir / "UNIMARC"), std::set<std::string>{"AAA0000001.mrc"});
  EXPECT_EQ(file("UNIMARC/AAA0000001.mrc"), path_id);
  std::set<std::string> outside = names_in(dir);
  for (const char* made : {"UNIMARC", "000.ISO", "REPORT.TXT", "ELENCO.CSV", "out", "err", "keys"}) outside.erase(made);
  EXPECT_EQ(outside, std::set<std::string>({"RICHIESTE.TXT"}));
  EXPECT_FALSE(fs::exists("/tmp/x\x1B"));

  const std::string report = file("REPORT.TXT");
  EXPECT_NE(report.find("   RICHIESTA riga 2 : BBB0000002: il catalogo non ha mandato la scheda in UNIMARC: "
                        "scaricarla dall'OPAC\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("   RICHIESTA riga 3 : DDD0000004: il catalogo ha risposto con l'errore 114 (1032?): "
                        "riprovare con la prossima conversione\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("   RICHIESTA riga 4 : 9788856623970: 3 schede con questo ISBN (BVE0000001 Ti?[2Jtolo, "
                        "BVE0000002 Altro, ANA0279640 Daisy Miller): scrivere nell'elenco il BID della scheda giusta\r\n"),
            std::string::npos) << report;
  EXPECT_NE(report.find("   RICHIESTA riga 5 : CCC0000003: non richiesta"), std::string::npos);
  EXPECT_NE(report.find("   RICHIESTA riga 6 : EEE0000005: non richiesta"), std::string::npos);
  EXPECT_NE(report.find("ERRORE : il catalogo 127.0.0.1:" + std::to_string(catalogue.port()) + " non risponde"),
            std::string::npos);
  for (const std::string& text : {report, out, file("ELENCO.CSV")}) {
    EXPECT_EQ(text.find('\x1B'), std::string::npos);
  }
  EXPECT_EQ(file("RICHIESTE.TXT"), "BBB0000002\nDDD0000004\n9788856623970\nCCC0000003\nEEE0000005\n");
  // Not asked after the catalogue failed.
  EXPECT_EQ(catalogue.searches(), 5);
}

}  // namespace
}  // namespace convela::testing
