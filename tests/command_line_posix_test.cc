// The program's command line: the usage and the version, a folder to work in (the UNIMARC folder
// itself, or a file of it, standing for the folder that holds it), and what is refused. A refused
// command line touches nothing on disk.
#include <sys/stat.h>

#include <algorithm>

#include "support/program_run.h"

namespace convela {
namespace {

namespace fs = std::filesystem;
using testing::write_file;

class CommandLine : public testing::ProgramRun {
 protected:
  // Runs the program in `dir` with the arguments (each quoted) and no keys; the exit status.
  int run_with(const std::string& arguments) {
    const std::string command = "cd '" + dir.string() + "' && timeout 60 '" CONVELA_BINARY "' " +
                                arguments + " < /dev/null > out 2> err";
    const int status = std::system(command.c_str());
    out = testing::read_file(dir / "out");
    err = testing::read_file(dir / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // What the folder holds besides the captured output.
  std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name != "out" && name != "err") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(CommandLine, UsageAndVersionShowNoForm) {
  for (const char* help : {"--help", "-h"}) {
    EXPECT_EQ(run_with(help), 0) << help;
    EXPECT_EQ(out.substr(0, 24), "Uso: convela [CARTELLA]\n") << help;
    EXPECT_EQ(out.find("BIBLIOTECA"), std::string::npos) << help;
    EXPECT_EQ(err, "") << help;
  }
  EXPECT_EQ(run_with("--version"), 0);
  EXPECT_EQ(out, "CONVELA " + std::string(CONVELA_VERSION_TEXT) + "\n");
  EXPECT_EQ(entries(dir), std::vector<std::string>{});
}

TEST_F(CommandLine, FolderToWorkIn) {
  const std::string record = testing::sample(testing::kSample1);
  fs::create_directories(dir / "Biblioteca Universita" / "UNIMARC");
  write_file(dir / "Biblioteca Universita" / "UNIMARC" / "scheda.mrc", record);
  fs::create_directories(dir / "altra" / "UNIMARC");
  write_file(dir / "altra" / "UNIMARC" / "scheda.mrc", record);
  write_file(dir / "altra" / "UNIMARC" / "copia.mrc", testing::numbered(record, 2));
  struct Case {
    const char* argument;
    const char* folder;  // where the outputs appear
  } cases[] = {
      {"'Biblioteca Universita'", "Biblioteca Universita"},
      {"'Biblioteca Universita/UNIMARC'", "Biblioteca Universita"},   // the UNIMARC folder itself
      {"'Biblioteca Universita/UNIMARC/'", "Biblioteca Universita"},
      {"'Biblioteca Universita/UNIMARC/scheda.mrc'", "Biblioteca Universita"},  // a file of it
      {"\"$PWD/altra/UNIMARC\"", "altra"},                              // a whole path
      {"\"$PWD/altra\"", "altra"},
      {"'Biblioteca Universita/UNIMARC/.'", "Biblioteca Universita"},  // "." names dropped
      {"'Biblioteca Universita/./'", "Biblioteca Universita"},
      // Files of one UNIMARC folder dropped together.
      {"altra/UNIMARC/scheda.mrc \"$PWD/altra/UNIMARC/copia.mrc\" altra/UNIMARC", "altra"},
  };
  for (const Case& c : cases) {
    fs::remove(dir / c.folder / "000.ISO");
    fs::remove(dir / c.folder / "REPORT.TXT");
    EXPECT_EQ(run_with(c.argument), 0) << c.argument;
    const std::string records = c.folder == std::string("altra") ? "2" : "1";
    EXPECT_NE(testing::read_file(dir / c.folder / "REPORT.TXT").find("TOTALE RECORD DA IMPORTARE = " + records),
              std::string::npos) << c.argument;
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"Biblioteca Universita", "altra"})) << c.argument;
    // Below the totals, where the results went.
    EXPECT_NE(out.find("\nCARTELLA DI LAVORO: " + fs::canonical(dir / c.folder).string() + "\n"),
              std::string::npos) << c.argument << out;
  }
  // A file of UNIMARC given from inside it, by its name alone.
  fs::remove(dir / "Biblioteca Universita" / "REPORT.TXT");
  const std::string inside = "cd '" + (dir / "Biblioteca Universita" / "UNIMARC").string() +
                             "' && timeout 60 '" CONVELA_BINARY "' scheda.mrc < /dev/null > /dev/null 2>&1";
  EXPECT_EQ(std::system(inside.c_str()), 0);
  EXPECT_NE(testing::read_file(dir / "Biblioteca Universita" / "REPORT.TXT").find("TOTALE RECORD DA IMPORTARE = 1"),
            std::string::npos);
  // Started where it works, it names no folder.
  const std::string here = "cd '" + (dir / "altra").string() + "' && timeout 60 '" CONVELA_BINARY
                           "' < /dev/null > ../out 2> ../err";
  EXPECT_EQ(std::system(here.c_str()), 0);
  EXPECT_NE(testing::read_file(dir / "out").find("INDICAZIONI DETTAGLIATE IN: REPORT.TXT"), std::string::npos);
  EXPECT_EQ(testing::read_file(dir / "out").find("CARTELLA DI LAVORO"), std::string::npos);
}

TEST_F(CommandLine, RefusedWithTheUsageAndTouchingNothing) {
  add("scheda.mrc", testing::sample(testing::kSample1));
  write_file(dir / "000.ISO", "old");
  write_file(dir / "REPORT.TXT", "old report");
  // A download folder dropped by mistake: records, and no UNIMARC folder.
  fs::create_directories(dir / "Download");
  write_file(dir / "Download" / "scheda.mrc", testing::sample(testing::kSample1));
  fs::create_directories(dir / "altra" / "UNIMARC");
  // On POSIX only the exact name stands for the input folder.
  fs::create_directories(dir / "Download" / "unimarc");
  ASSERT_EQ(mkfifo((dir / "coda").c_str(), 0600), 0);
  struct Case {
    const char* arguments;
    const char* reason;
  } cases[] = {
      {"manca", "convela: la cartella o il file non esiste: manca\n"},
      {"UNIMARC altra", "convela: troppi argomenti: indicare una sola cartella\n"},
      {"--colori", "convela: opzione sconosciuta: --colori\n"},
      {"-x", "convela: opzione sconosciuta: -x\n"},
      {"Download", "convela: nella cartella Download non c'e' la cartella UNIMARC\n"},
      {"Download/scheda.mrc", "convela: nella cartella Download non c'e' la cartella UNIMARC\n"},
      {"Download/unimarc", "convela: nella cartella Download/unimarc non c'e' la cartella UNIMARC\n"},
      {"coda", "convela: non e' una cartella ne' un file: coda\n"},
      {"/dev/stdin", "convela: non e' una cartella ne' un file: /dev/stdin\n"},
      {"--server", "convela: manca il catalogo dopo --server (HOST:PORTA/BASE)\n"},
      {"--server opac.sbn.it:2100",
       "convela: il catalogo va indicato come HOST:PORTA/BASE, per esempio opac.sbn.it:2100/nopac\n"},
      {"--server=127.0.0.1:2100/nopac --server 127.0.0.1:2101/nopac",
       "convela: --server indicato piu' di una volta\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run_with(c.arguments), 2) << c.arguments;
    EXPECT_EQ(out, "") << c.arguments;
    EXPECT_EQ(err.substr(0, 24), "Uso: convela [CARTELLA]\n") << c.arguments;
    EXPECT_TRUE(err.ends_with(c.reason)) << err;
    EXPECT_EQ(file("000.ISO"), "old");
    EXPECT_EQ(file("REPORT.TXT"), "old report");
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"000.ISO", "Download", "REPORT.TXT", "UNIMARC",
                                                      "altra", "coda"}));
    EXPECT_EQ(entries(dir / "Download"), (std::vector<std::string>{"scheda.mrc", "unimarc"}));
    EXPECT_EQ(entries(dir / "altra"), std::vector<std::string>{"UNIMARC"});
  }
}

}  // namespace
}  // namespace convela
